#pragma once

#include "query/rate_query.h"

#include <QFile>
#include <QString>

#include <dlfcn.h>

#include <optional>
#include <string>

// The LastQueryNote of a module file that is loaded already, asked as the host asks: looked up
// by name and called on this thread. Nothing when the file is not loaded or has no such export.
class ModuleNote
{
public:
    static std::optional<std::string> last(const QString& modulePath)
    {
        // RTLD_NOLOAD finds the loaded file and never loads one; its extra reference goes back
        // below.
        void* handle = dlopen(QFile::encodeName(modulePath).constData(), RTLD_NOW | RTLD_NOLOAD);
        if (!handle)
            return std::nullopt;
        const auto note =
            reinterpret_cast<LastQueryNoteFunction>(dlsym(handle, RQM_LAST_QUERY_NOTE_NAME));
        std::optional<std::string> text;
        if (note) {
            const char* line = note();
            text = line ? line : "";
        }
        dlclose(handle);
        return text;
    }
};
