#include "update/VersionCheck.h"

#include "settings/SettingsSession.h"
#include "settings/SettingsStore.h"
#include "settings/SiteAddress.h"
#include "update/VersionText.h"
#include "web/InternetSession.h"
#include "web/PageFetch.h"
#include "web/WebPage.h"

#include <QDate>

#include <algorithm>
#include <utility>

namespace {

const QString kLastCheck = QStringLiteral("LastVersionCheck");
constexpr int kDefaultTimeoutSeconds = 30;

// The reply's text when it came whole with status 200; empty otherwise.
std::string fetchReply(const std::string& address)
{
    const SettingsSession settings;
    const std::string proxy = settings.readText(QString(), QStringLiteral("Proxy")).toStdString();
    const long timeout = std::max<std::int32_t>(
        1, settings.readInt(QString(), QStringLiteral("Timeout"), kDefaultTimeoutSeconds));
    InternetSession session("Quotera", proxy, timeout);
    const WebPage page = Fetch(session, address, VersionCheck::kReplyBytes);
    return page.status() == 200 && page.problem().empty() ? page.text() : std::string();
}

} // namespace

VersionCheck::VersionCheck(std::string webHost, DayClock today)
    : m_webHost(std::move(webHost)), m_today(std::move(today))
{
}

VersionCheck::Outcome VersionCheck::run() const
{
    // Any other stored day, earlier or later, means the check is due: a check late in one
    // year must not silence it until the same day of the next.
    const int today = m_today();
    if (SettingsStore::readInt(QString(), kLastCheck, 0) == today)
        return Outcome::NotDue;
    // An error page, a redirect or stray bytes are no word from the maker: the day stays
    // unmarked, so the next start asks again.
    const std::string version = firstLine(fetchReply(endpointAddress()));
    if (!isVersion(version))
        return Outcome::NoAnswer;
    SettingsStore::writeInt(QString(), kLastCheck, today);
    return version == VersionText() ? Outcome::Current : Outcome::Differs;
}

std::string VersionCheck::endpointAddress() const
{
    return siteAddress(m_webHost) + "/cgi-bin/ChkVersion.exe?Quotera";
}

std::string VersionCheck::updatePageAddress() const
{
    return siteAddress(m_webHost) + "/Quotera/Updates.html";
}

std::string VersionCheck::firstLine(const std::string& reply)
{
    const std::size_t begin = reply.find_first_not_of("\r\n");
    if (begin == std::string::npos)
        return reply;
    const std::size_t end = reply.find_first_of("\r\n", begin);
    return reply.substr(0, end);
}

bool VersionCheck::isVersion(const std::string& text)
{
    int parts = 0;
    std::size_t begin = 0;
    for (;;) {
        std::size_t end = begin;
        while (end < text.size() && text[end] >= '0' && text[end] <= '9')
            ++end;
        if (end == begin || ++parts > kMaxVersionParts)
            return false;
        if (end == text.size())
            return true;
        if (text[end] != '.')
            return false;
        begin = end + 1;
    }
}

int VersionCheck::localDayOfYear()
{
    return QDate::currentDate().dayOfYear();
}
