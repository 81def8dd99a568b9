// The input as the settings file, in a private XDG_CONFIG_HOME, read through the real store and
// the readers the program uses: every value of the program's section and of a module's section
// (this program's file title, as a module's options are kept under its own). Checked: a value of
// another type reads as the caller's default, the readers keep their values inside their tables
// and ranges, and saving one setting keeps every other as it was read.
#include "export/ExportSettings.h"
#include "fuzz/FuzzCheck.h"
#include "fuzz/FuzzLimits.h"
#include "fuzz/FuzzSettings.h"
#include "grab/GrabSettings.h"
#include "modules/parcel/ParcelOptions.h"
#include "modules/postal/PostalOptions.h"
#include "modules/runtime/HostSetting.h"
#include "modules/runtime/ModuleOptions.h"
#include "recent/RecentItems.h"
#include "settings/ConfiguredWebHost.h"
#include "settings/SettingsStore.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

namespace {

const char* const kProgramInts[] = {
    "MaxRecent",  "Metric",     "Timeout",      "LastVersionCheck", "AutoFront", "GetStart",
    "TextAsHtml", "CustomText", "LinkInTables", "AutoGrab",         "StayTray",  "TaskTray",
    "ExtraCols",  "PosX",       "PosY",         "WinWidth",         "WinHeight"};
const char* const kProgramTexts[] = {"OZip",        "OCountry",   "Proxy",   "WebHost",
                                     "BeforeTable", "AfterTable", "TableTag"};
const char* const kModuleInts[] = {"Enabled", "Package", "Pickup",   "Residential",
                                   "Special", "Confirm", "Restrict", "Return",
                                   "COM",     "BPM",     "MM",       "Connections"};
const char* const kModuleHosts[] = {"DomesticHost", "InternationalHost", "RateHost"};

QString moduleSection()
{
    return QString::fromStdString(moduleTitle());
}

// Every value as the store gives it, each name read with two defaults: a value that is not of
// the asked type must give back whichever default was asked with.
struct StoredValues
{
    std::vector<std::optional<std::int32_t>> ints;
    std::vector<std::optional<QString>> texts;
    std::optional<QByteArray> fee;

    bool operator==(const StoredValues& other) const
    {
        return ints == other.ints && texts == other.texts && fee == other.fee;
    }
};

std::optional<std::int32_t> storedInt(const QString& section, const char* name)
{
    const QString key = QString::fromLatin1(name);
    const std::int32_t low = SettingsStore::readInt(section, key, -7);
    const std::int32_t high = SettingsStore::readInt(section, key, 7);
    FUZZ_CHECK(low == high || (low == -7 && high == 7));
    return low == high ? std::optional<std::int32_t>(low) : std::nullopt;
}

std::optional<QString> storedText(const QString& section, const char* name)
{
    const QString key = QString::fromLatin1(name);
    const QString one = QStringLiteral("\x01one");
    const QString two = QStringLiteral("\x01two");
    const QString first = SettingsStore::readText(section, key, one);
    const QString second = SettingsStore::readText(section, key, two);
    FUZZ_CHECK(first == second || (first == one && second == two));
    return first == second ? std::optional<QString>(first) : std::nullopt;
}

StoredValues readAll()
{
    StoredValues values;
    for (const char* name : kProgramInts)
        values.ints.push_back(storedInt(QString(), name));
    for (const char* name : kModuleInts)
        values.ints.push_back(storedInt(moduleSection(), name));
    for (const char* name : kProgramTexts)
        values.texts.push_back(storedText(QString(), name));
    for (const char* name : kModuleHosts)
        values.texts.push_back(storedText(moduleSection(), name));
    values.fee = SettingsStore::readBytes(QString(), QStringLiteral("Fee"));
    return values;
}

// An http or https address, or a bare host, with nothing in the host that could end it or start
// another part of an address; slashes may follow it.
bool looksLikeHost(const std::string& address, bool schemeRequired)
{
    std::string host = QString::fromStdString(address).toLower().toStdString();
    bool schemeFound = false;
    for (const char* scheme : {"https://", "http://"}) {
        if (!schemeFound && host.rfind(scheme, 0) == 0) {
            host = host.substr(std::strlen(scheme));
            schemeFound = true;
        }
    }
    if (schemeRequired && !schemeFound)
        return false;
    while (!host.empty() && host.back() == '/')
        host.pop_back();
    for (const unsigned char c : host)
        if (c <= ' ' || c == 0x7F || std::strchr("/?#@\\", c))
            return false;
    return !host.empty();
}

void checkReaders()
{
    FUZZ_CHECK(std::isfinite(SettingsStore::readFee()));
    const int limit = RecentItems::limit();
    FUZZ_CHECK(limit >= 8 && limit <= 64);
    GrabSettings::read();
    ExportSettings::read();
    configuredWebHost();

    const ParcelOptions parcel = ParcelOptions::read();
    FUZZ_CHECK(parcel.containerCode() && parcel.pickupCode() && parcel.residentialWord());
    FUZZ_CHECK(PostalOptions::special() >= 0 && PostalOptions::special() <= 5);
    FUZZ_CHECK(PostalOptions::confirm() >= 0 && PostalOptions::confirm() <= 2);
    FUZZ_CHECK(PostalOptions::certificateOfMailing() >= 0 &&
               PostalOptions::certificateOfMailing() <= 2);
    PostalOptions::restrictDelivery();
    PostalOptions::returnReceipt();
    PostalOptions::includeBoundPrintedMatter();
    PostalOptions::includeMediaMail();
    for (const std::string& address :
         {PostalOptions::domesticAddress(), PostalOptions::internationalAddress()})
        FUZZ_CHECK(address.empty() || looksLikeHost(address, true));
    for (const char* name : kModuleHosts) {
        const std::string host = HostSetting::read(name, "carrier.example");
        FUZZ_CHECK(host.empty() || looksLikeHost(host, false));
    }
    FUZZ_CHECK(!SettingsStore::readProblem().contains(QLatin1Char('\n')));
}

void writeStore(const std::uint8_t* data, std::size_t size)
{
    const QString path = SettingsStore::location();
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    FUZZ_CHECK(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    FUZZ_CHECK(file.write(reinterpret_cast<const char*>(data), static_cast<qint64>(size)) ==
               static_cast<qint64>(size));
}

} // namespace

// The store has no limit of its own; its longest values are the custom texts a user pastes
// into the options, and a page of them is far beyond any.
std::size_t FuzzAcceptedSize()
{
    return 256 * 1024;
}

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    UsePrivateSettings();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    writeStore(data, size);
    const StoredValues before = readAll();
    checkReaders();

    // Saving one option rewrites the whole file in the store's own form; every other value
    // must read as it did.
    if (SettingsStore::readProblem().isEmpty()) {
        SettingsStore::writeInt(QString(), QStringLiteral("FuzzSaved"), 1);
        FUZZ_CHECK(readAll() == before);
    }
    return 0;
}
