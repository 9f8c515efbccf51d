#include "platform/ClsDiensten.h"
#include "ui/base/ClsVertaaltabel.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

// Window tests run with the translation lookup that the program start installs, so that a
// table a test loads reaches Vertaal as it does in the program.
class Testdiensten : public ::testing::Environment {
public:
    void SetUp() override { m_installatie.emplace(ClsDiensten{.vertaling = &ProgrammaVertaling}); }
    void TearDown() override { m_installatie.reset(); }

private:
    std::optional<ClsDienstenInstallatie> m_installatie;
};

// The test framework owns the environment.
[[maybe_unused]] ::testing::Environment* const omgeving = ::testing::AddGlobalTestEnvironment(new Testdiensten);

} // namespace
