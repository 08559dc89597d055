// The diagnostic form tests its switch before glog's verbosity test: with the switch
// off, the statement's module level is not looked up yet, so a module limit set
// afterwards still applies to it.
#include "KVLog.h"
#include "TestLogging.h"

#include <gtest/gtest.h>

using testsupport::LogMark;
using testsupport::LogTextSince;
using testsupport::StartTestLogging;

namespace {
void Probe()
{
    KV_LOG_DIAG << "order probe" << std::endl;
}
}  // namespace

TEST(DiagnosticOrder, OffSwitchSkipsTheVerbosityLookup)
{
    // No verbosity test has run in this process: glog reads its module limits at the
    // first one.
    StartTestLogging(true, false);
    FLAGS_v = 1;
    FLAGS_vmodule = "";
    Probe();

    FLAGS_vmodule = "DiagOrderTest=0";
    StartTestLogging(true, true);
    size_t mark = LogMark();
    Probe();
    EXPECT_EQ("", LogTextSince(mark)) << "the level was looked up while the switch was off";

    google::SetVLOGLevel("DiagOrderTest", 1);
    mark = LogMark();
    Probe();
    EXPECT_NE(std::string::npos, LogTextSince(mark).find("] order probe\r\n"));
}
