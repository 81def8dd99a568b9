#pragma once

#include "modulecheck/CheckReport.h"
#include "modulecheck/FaultProxy.h"
#include "modulecheck/LookupProbe.h"
#include "modulecheck/ParcelMatrix.h"

#include <chrono>
#include <memory>
#include <string>

class LoadedModule;

// The whole matrix against one module file, loaded as the program loads it: its exports, loading
// and unloading, the parcels, a cancel, and the network failing in four ways. Each check ends in
// one line of the report.
class ModuleCheck
{
public:
    static constexpr int kLoadCycles = 20;
    static constexpr int kThreadsWhenConcurrent = 4;

    // lookupLimit: how long one QueryShipRate may take before it counts as never ending.
    ModuleCheck(std::string path, std::chrono::milliseconds lookupLimit, CheckReport& report);

    // False when a lookup never returned: the module is then still at work in this process and
    // must never be unloaded, so the process has to end without unloading it.
    bool run();

private:
    enum class Step
    {
        Done,
        GoOn,
        Abandoned, // a lookup did not return
    };

    Step checkExports();
    Step checkLoadCycles();
    Step checkParcels();
    Step checkCancel();
    Step checkNetworkFaults();

    std::unique_ptr<LoadedModule> load(const std::string& check);
    // One lookup of a fresh load, with proxy handed over first when it is not empty.
    std::optional<LookupProbe::Result> lookupOnce(const std::string& check,
                                                  const RateQuery& request,
                                                  const std::string& proxy, int stopAtQuote);
    std::string neverEnded() const;

    const std::string m_path;
    const std::chrono::milliseconds m_lookupLimit;
    CheckReport& m_report;
    FaultProxy m_proxy;
    bool m_concurrent = false;
    const ParcelMatrix::Parcel* m_quotedParcel = nullptr;
    std::vector<ParcelMatrix::Parcel> m_parcels;
};
