#include "grab/GrabValue.h"

namespace {

const std::string kValue = R"re(\$(\d+\.?\d*)\s?|(\d+\.\d\d))re";

} // namespace

void GrabValue(const GrabText& text, GrabbedForm& form)
{
    std::string value = text.capture(kValue, 1);
    if (value.empty())
        return;
    form.value = std::move(value);
    form.dataFound = true;
}
