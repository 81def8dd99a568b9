// The input as quotera-cli's command line, split into arguments at zero bytes (the one byte an
// argument cannot hold), read as UTF-8 the way the program reads its arguments. A command line
// is taken with nothing in *error or refused with a reason; one that is taken holds what the
// run needs, a flag added at its end still reads the same, and an unknown option added at its end
// is refused by name.
#include "cli/CliArguments.h"
#include "fuzz/FuzzCheck.h"
#include "fuzz/FuzzLimits.h"

#include <QStringList>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <tuple>
#include <unistd.h>

namespace {

QStringList splitArguments(const std::uint8_t* data, std::size_t size)
{
    QStringList arguments;
    const char* text = reinterpret_cast<const char*>(data);
    std::size_t begin = 0;
    for (std::size_t at = 0; at <= size; ++at) {
        if (at == size || text[at] == '\0') {
            arguments << QString::fromUtf8(text + begin, static_cast<qsizetype>(at - begin));
            begin = at + 1;
        }
    }
    return arguments;
}

auto fieldsOf(const CliArguments& parsed)
{
    return std::tie(parsed.country, parsed.postCode, parsed.weight, parsed.length, parsed.height,
                    parsed.width, parsed.value, parsed.grabFile, parsed.item, parsed.typedIsOrigin,
                    parsed.showParcel, parsed.format, parsed.sortKey, parsed.help);
}

std::optional<CliArguments> parsed(const QStringList& arguments, QString* error)
{
    error->clear();
    std::optional<CliArguments> result = CliArguments::parse(arguments, error);
    FUZZ_CHECK(result.has_value() == error->isEmpty());
    // A reason is one line, whatever was typed.
    FUZZ_CHECK(!error->contains(QLatin1Char('\n')) && !error->contains(QLatin1Char('\r')));
    return result;
}

void checkTaken(const CliArguments& taken)
{
    if (taken.help)
        return;
    FUZZ_CHECK(!taken.showParcel || !taken.grabFile.isEmpty());
    const bool parcelGiven = !taken.country.isEmpty() && !taken.weight.isEmpty() &&
                             !taken.length.isEmpty() && !taken.height.isEmpty() &&
                             !taken.width.isEmpty();
    FUZZ_CHECK(parcelGiven || !taken.grabFile.isEmpty() || taken.reusesItem());
}

} // namespace

// The whole command line: what the system passes a program at most.
std::size_t FuzzAcceptedSize()
{
    return static_cast<std::size_t>(sysconf(_SC_ARG_MAX));
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QStringList arguments = splitArguments(data, size);
    QString error;
    const std::optional<CliArguments> taken = parsed(arguments, &error);
    if (!taken)
        return 0;
    checkTaken(*taken);

    const std::optional<CliArguments> verbose =
        parsed(arguments + QStringList{QStringLiteral("--verbose")}, &error);
    FUZZ_CHECK(verbose && verbose->verbose && fieldsOf(*verbose) == fieldsOf(*taken));

    // Asking for help skips the check of the format, so only a run may differ by its format.
    const std::optional<CliArguments> json =
        parsed(arguments + QStringList{QStringLiteral("--format=json")}, &error);
    FUZZ_CHECK(json && json->verbose == taken->verbose);
    if (!taken->help)
        FUZZ_CHECK(json->format == CliArguments::Format::Json);

    const QString unknown = QStringLiteral("--no-such-option");
    FUZZ_CHECK(!parsed(arguments + QStringList{unknown}, &error) && error.contains(unknown));
    return 0;
}
