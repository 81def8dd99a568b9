#pragma once

#include "modules/ratesheets/RateSheet.h"
#include "modules/ratesheets/SheetCountries.h"

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

struct stat;

// One "*.csv" file of the sheet folder: its sheet, or why it gives none.
struct SheetFile
{
    std::string fileName;
    std::shared_ptr<const RateSheet> sheet; // null when there is a problem
    std::string problem; // as written after the file name: " line 6: ..." or ": ..."
};

// The sheets of a folder as they are at one moment.
struct SheetFolder
{
    std::string folder;
    bool exists = false;
    std::vector<SheetFile> files; // in the order of their file names
    std::shared_ptr<const SheetCountries> countries;
};

// Reads the rate sheets of a folder and keeps each while its file stays as it was (size,
// modification time and file), so that a lookup reads only what changed since the last one.
// Only regular files are read, and within bounds: a FIFO, a folder or a device blocks nothing,
// and past the bounds the file is named and skipped. Safe to use from several threads.
class SheetShelf
{
public:
    static constexpr std::int64_t kMaxSheetBytes = 1024 * 1024;
    static constexpr std::size_t kMaxSheets = 256;
    static constexpr int kMaxSheetLines = 2000;

    // countryListFile: where the country names come from (SheetCountries::listFile()).
    SheetFolder look(const std::string& folder, const std::string& countryListFile);

    // Whether name is a sheet's: it ends in ".csv", in any case.
    static bool isSheetName(const std::string& name);
    // The sheet of a file's text, held to the bounds.
    static SheetFile fromText(const std::string& name, std::string_view text,
                              const SheetCountries& countries);

private:
    // What a file was when it was read.
    struct Stamp
    {
        std::int64_t size = -1;
        std::int64_t modifiedNs = 0;
        std::uint64_t file = 0;
        bool operator==(const Stamp& other) const
        {
            return size == other.size && modifiedNs == other.modifiedNs && file == other.file;
        }
    };
    struct Kept
    {
        Stamp stamp;
        SheetFile file;
    };

    static Stamp stampOf(const struct stat& status);
    void refreshCountries(const std::string& listFile);
    SheetFile sheetFile(const std::string& folder, const std::string& name);
    SheetFile readSheet(const std::string& path, const std::string& name, Stamp* stamp) const;

    std::mutex m_mutex;
    std::string m_countryFile;
    Stamp m_countryStamp;
    std::shared_ptr<const SheetCountries> m_countries;
    std::string m_folder;
    std::map<std::string, Kept> m_kept; // by file name, for m_folder
};
