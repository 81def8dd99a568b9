// A module with an options page, written against the boundary header alone: one check box,
// "Ticked", stored in the section named after the module file's title. Copied under several
// titles, each copy is a module of its own. Everything handed to Qt is made at run time, so that
// nothing Qt keeps points into the module after its unload.
//
// QUOTERA_TEST_PAGE_QUIRK makes it misbehave as careless modules do: "defer" (DestroyWindow
// leaves the deletion to the event loop), "throw-create", "throw-update" or "throw-destroy" (that
// call throws; DestroyWindow before deleting anything).
#include <quotera/rate_query.h>

#include <QCheckBox>
#include <QFileInfo>
#include <QSettings>
#include <QWidget>

#include <dlfcn.h>

#include <cstdlib>
#include <cstring>
#include <stdexcept>

RQM_DECLARE_EXPORTS

namespace {

QString fileTitle()
{
    Dl_info info{};
    if (dladdr(reinterpret_cast<void*>(&fileTitle), &info) == 0 || !info.dli_fname)
        return QString();
    return QFileInfo(QString::fromLocal8Bit(info.dli_fname)).completeBaseName();
}

QSettings store()
{
    return QSettings(QSettings::NativeFormat, QSettings::UserScope,
                     QString::fromLatin1("Kelvane Software"), QString::fromLatin1("Quotera"));
}

QString tickedKey()
{
    return fileTitle() + QString::fromLatin1("/Ticked");
}

bool quirk(const char* name)
{
    const char* chosen = std::getenv("QUOTERA_TEST_PAGE_QUIRK");
    return chosen && std::strcmp(chosen, name) == 0;
}

void throwIf(const char* name)
{
    if (quirk(name))
        throw std::runtime_error(name);
}

class TestPage : public QWidget, public RQMOptionsPage
{
public:
    explicit TestPage(QWidget* parent) : QWidget(parent)
    {
        setObjectName(QString::fromLatin1("2000"));
        m_ticked = store().value(tickedKey(), 0).toInt() != 0;
        m_box = new QCheckBox(QString::fromLatin1("&Ticked"), this);
        m_box->setObjectName(QString::fromLatin1("2001"));
        m_box->setChecked(m_ticked);
        m_box->move(4, 4);
        resize(240, 80);
        hide();
    }

    bool UpdateData(bool saveAndValidate) override
    {
        if (saveAndValidate)
            throwIf("throw-update");
        if (saveAndValidate)
            m_ticked = m_box->isChecked();
        else
            m_box->setChecked(m_ticked);
        return true;
    }

    bool DestroyWindow() override
    {
        throwIf("throw-destroy");
        store().setValue(tickedKey(), m_ticked ? 1 : 0);
        if (quirk("defer"))
            deleteLater();
        else
            delete this;
        return true;
    }

    void* Widget() override { return static_cast<QWidget*>(this); }

private:
    QCheckBox* m_box = nullptr;
    bool m_ticked = false;
};

} // namespace

void SetProxy(const char*) {}

std::int32_t QueryShipRate(RateQuery*, QuoteCallback)
{
    return 0;
}

RQMOptionsPage* CreateRQMCfgDialog(void* parent)
{
    throwIf("throw-create");
    return new TestPage(static_cast<QWidget*>(parent));
}
