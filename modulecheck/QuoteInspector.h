#pragma once

#include <quotera/rate_query.h>

#include <string>
#include <vector>

// What a quote must keep for the program to show it as the carrier meant it, in the words the
// checker prints: amounts the program takes, texts ending inside their fields, links a browser
// may open; and notes that stay on one line.
class QuoteInspector
{
public:
    // The faults of one quote ("a negative price (shipCost -5)"); empty when it is sound.
    static std::vector<std::string> faults(const RateQuote& quote);
    // The fault of a note a module hands over (LastQueryNote, QuoteInsuranceNote); empty when
    // it is one line of text.
    static std::string noteFault(const char* note);
};
