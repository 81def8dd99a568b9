#pragma once

#include <string>
#include <vector>

// One file of the fuzz targets' seed corpora, which hold real carrier pages, order texts and
// the hostile inputs that made searches run away.
struct CorpusText
{
    std::string name;
    std::string text;
};

// Every seed of every fuzz target, read from the source tree.
std::vector<CorpusText> fuzzCorpusTexts();
