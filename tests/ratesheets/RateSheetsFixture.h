#pragma once

#include "query/LoadedModule.h"
#include <quotera/rate_query.h>
#include "tests/support/SettingsSandbox.h"

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <thread>
#include <vector>

// A quote as the host saw it when the module reported it.
struct SheetQuoteSeen
{
    std::string service;
    std::string transitTime;
    std::string extrasText;
    std::string detailLink;
    double shipCost = 0.0;
    double extrasCost = 0.0;
    double insuranceCost = 0.0;
    std::thread::id thread;
};

// What one QueryShipRate of the module gave: its quotes and its LastQueryNote.
struct SheetRun
{
    std::vector<SheetQuoteSeen> quotes;
    std::string note;
};

// A parcel as the form encodes it: imperial (pounds, ounces, inches) or metric (kilograms,
// centimetres), from 60601 to 60614 in the USA, value 0, unless changed.
class FormParcel
{
public:
    static FormParcel pounds(int pounds, int ounces, double lengthIn, double widthIn,
                             double heightIn);
    static FormParcel kilograms(double kilograms, double lengthCm, double widthCm, double heightCm);
    FormParcel& to(const std::string& country, const std::string& postCode);
    FormParcel& from(const std::string& country, const std::string& postCode);
    FormParcel& valued(double value);
    RateQuery query() const;

private:
    bool m_metric = false;
    double m_weight = 0.0;
    int m_ounces = 0;
    double m_sizes[3] = {};
    std::string m_toCountry = "USA", m_toPostCode = "60614";
    std::string m_fromCountry = "USA", m_fromPostCode = "60601";
    double m_value = 0.0;
};

// The built RateSheets.rqm, loaded through the host's loader, with its Folder option pointing
// at a fresh folder of the test's sheets.
class RateSheetsFixture : public testing::Test
{
protected:
    void SetUp() override;

    QString folder() const { return m_folder.path(); }
    void writeSheet(const QString& name, const QByteArray& text) const;
    // The shipped example sheet.
    static QByteArray exampleSheet();

    // QueryShipRate on the loaded module; with stopAfter > 0 the callback answers 0 at that
    // quote.
    SheetRun run(const RateQuery& query, int stopAfter = -1) const;
    LoadedModule& module() const { return *m_module; }

private:
    SettingsSandbox m_sandbox;
    QTemporaryDir m_folder;
    std::unique_ptr<LoadedModule> m_module;
};
