/*
 * Keeps the parsed sheets of one folder and rereads a file only when its stamp changes. Under the
 * mutex, look refreshes the country list, and a new list drops every kept sheet. It then lists the
 * folder's ".csv" names in reading order, passes the first kMaxSheets to sheetFile and names the
 * rest as not read. sheetFile returns the kept result while the stamp matches; otherwise readSheet
 * reads the file within the byte bound and fromText parses it.
 */
#include "modules/ratesheets/SheetShelf.h"

#include "countries/CountryList.h"
#include "modules/ratesheets/RateSheetReader.h"
#include "modules/ratesheets/SheetCsv.h"

#include <QString>

#include <algorithm>
#include <filesystem>
#include <system_error>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

const char* const kTooLarge = ": not read, it is larger than 1 MiB";

std::string lowered(std::string text)
{
    // Only ASCII letters are lowered; every other byte, including those of UTF-8 names, stays as
    // it is.
    for (char& c : text)
        c = (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
    return text;
}

// In the order a shop owner reads file names: without regard to case, then as written.
bool comesBefore(const std::string& a, const std::string& b)
{
    const std::string la = lowered(a);
    const std::string lb = lowered(b);
    // Names that differ only in case fall back to byte order, so "B.csv" comes before "b.csv" and
    // the order is strict and repeatable.
    return la != lb ? la < lb : a < b;
}

std::string errorText(int error)
{
    return std::error_code(error, std::generic_category()).message();
}

// Closes a file descriptor on every path.
class OpenFile
{
public:
    explicit OpenFile(const std::string& path)
        : m_fd(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC))
    {
    }
    ~OpenFile()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    // Not copyable, so the descriptor is closed exactly once.
    OpenFile(const OpenFile&) = delete;
    OpenFile& operator=(const OpenFile&) = delete;
    int fd() const { return m_fd; }

private:
    int m_fd;
};

// Up to limit + 1 bytes, so that a file over the limit is known as such; false on a read error.
bool readUpTo(int fd, std::int64_t limit, std::string* bytes)
{
    // With the 1 MiB bound this asks for 1048577 bytes. Reading stops at end of file or when the
    // buffer is full, and a read interrupted by a signal is retried.
    bytes->resize(static_cast<std::size_t>(limit + 1));
    std::size_t filled = 0;
    while (filled < bytes->size()) {
        const ssize_t got = ::read(fd, bytes->data() + filled, bytes->size() - filled);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            return false;
        if (got == 0)
            break;
        filled += static_cast<std::size_t>(got);
    }
    bytes->resize(filled);
    return true;
}

} // namespace

bool SheetShelf::isSheetName(const std::string& name)
{
    // The name must be longer than four characters, so a file named ".csv" alone is no sheet,
    // while "Zones.CSV" is one.
    return name.size() > 4 && lowered(name.substr(name.size() - 4)) == ".csv";
}

SheetShelf::Stamp SheetShelf::stampOf(const struct stat& status)
{
    Stamp stamp;
    stamp.size = status.st_size;
    // Seconds and nanoseconds are folded into one count, so a rewrite within the same second can
    // still change the stamp.
    stamp.modifiedNs = std::int64_t(status.st_mtim.tv_sec) * 1000000000 + status.st_mtim.tv_nsec;
    stamp.file = status.st_ino;
    return stamp;
}

void SheetShelf::refreshCountries(const std::string& listFile)
{
    struct stat status
    {
    };
    Stamp stamp;
    // A list file that cannot be stat'ed keeps the default stamp, so it is not read again while it
    // stays that way.
    if (::stat(listFile.c_str(), &status) == 0)
        stamp = stampOf(status);
    if (m_countries && listFile == m_countryFile && stamp == m_countryStamp)
        return;
    m_countryFile = listFile;
    m_countryStamp = stamp;
    m_countries = std::make_shared<const SheetCountries>(
        CountryList::readFile(QString::fromStdString(listFile)));
    // Every sheet was checked against the old names.
    m_kept.clear();
}

SheetFolder SheetShelf::look(const std::string& folder, const std::string& countryListFile)
{
    const std::lock_guard lock(m_mutex);
    refreshCountries(countryListFile);
    if (folder != m_folder) {
        m_kept.clear();
        m_folder = folder;
    }
    SheetFolder found;
    found.folder = folder;
    found.countries = m_countries;
    std::error_code error;
    std::vector<std::string> names;
    // An error while listing ends the loop and keeps the names found so far.
    for (fs::directory_iterator entry(folder, error), end; !error && entry != end;
         entry.increment(error)) {
        std::string name = entry->path().filename().string();
        if (isSheetName(name))
            names.push_back(std::move(name));
    }
    found.exists = fs::is_directory(folder, error);
    std::sort(names.begin(), names.end(), comesBefore);
    // Only names listed within the limit carry their kept entry forward, so the sheet of a removed
    // or renamed file is dropped.
    std::map<std::string, Kept> stillThere;
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (i >= kMaxSheets) {
            found.files.push_back({names[i], nullptr,
                                   ": not read, the folder holds more than " +
                                       std::to_string(kMaxSheets) + " sheets"});
            continue;
        }
        found.files.push_back(sheetFile(folder, names[i]));
        stillThere.emplace(names[i], m_kept[names[i]]);
    }
    m_kept = std::move(stillThere);
    return found;
}

SheetFile SheetShelf::sheetFile(const std::string& folder, const std::string& name)
{
    const std::string path = (fs::path(folder) / name).string();
    struct stat status
    {
    };
    if (::stat(path.c_str(), &status) != 0)
        return {name, nullptr, ": could not be read (" + errorText(errno) + ")"};
    if (!S_ISREG(status.st_mode))
        return {name, nullptr, ": not read, it is not a regular file"};
    Kept& kept = m_kept[name];
    Stamp stamp = stampOf(status);
    // A new name gets a default Kept whose size of -1 matches no file, so it is always read the
    // first time. A failed reading is kept too and returned until the file's stamp changes.
    if (kept.stamp == stamp)
        return kept.file;
    // readSheet replaces the stamp with that of the file it actually opened.
    kept.file = readSheet(path, name, &stamp);
    kept.stamp = stamp;
    return kept.file;
}

SheetFile SheetShelf::readSheet(const std::string& path, const std::string& name,
                                Stamp* stamp) const
{
    // Opened without waiting, and checked again once open: the file may have been swapped for
    // a FIFO or a device since it was looked at.
    const OpenFile file(path);
    struct stat status
    {
    };
    if (file.fd() < 0 || ::fstat(file.fd(), &status) != 0)
        return {name, nullptr, ": could not be read (" + errorText(errno) + ")"};
    if (!S_ISREG(status.st_mode))
        return {name, nullptr, ": not read, it is not a regular file"};
    *stamp = stampOf(status);
    std::string text;
    // A file whose size is over the bound is not read at all. One that grows after fstat yields at
    // most one byte too many, which fromText refuses.
    if (status.st_size <= kMaxSheetBytes && !readUpTo(file.fd(), kMaxSheetBytes, &text))
        return {name, nullptr, ": could not be read (" + errorText(errno) + ")"};
    if (status.st_size > kMaxSheetBytes)
        return {name, nullptr, kTooLarge};
    // m_countries is set by refreshCountries, which look calls before any sheet is read.
    return fromText(name, text, *m_countries);
}

SheetFile SheetShelf::fromText(const std::string& name, std::string_view text,
                               const SheetCountries& countries)
{
    if (static_cast<std::int64_t>(text.size()) > kMaxSheetBytes)
        return {name, nullptr, kTooLarge};
    // Bytes are checked first, so an oversized text is never scanned for lines.
    if (SheetCsv::lineCount(text) > kMaxSheetLines)
        return {name, nullptr,
                ": not read, it has more than " + std::to_string(kMaxSheetLines) + " lines"};
    SheetReading reading = RateSheetReader::read(text, countries);
    if (!reading.sheet)
        return {name, nullptr, reading.problem.afterFileName()};
    return {name, std::move(reading.sheet), std::string()};
}
