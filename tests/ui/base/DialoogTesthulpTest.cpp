// The safety net of the dialog tests: a test whose action leaves the dialog open, or opens a
// box of its own that nothing answers, fails within the net's time instead of hanging.
// Their failures are caught here and looked at.

#include "DialoogTesthulp.h"

#include <QElapsedTimer>
#include <QMessageBox>

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

// The failures of what runs in between, kept from the test's own result.
class Opgevangen {
public:
    Opgevangen() : m_melder(::testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, &m_fouten) {}
    std::vector<std::string> Teksten() const
    {
        std::vector<std::string> teksten;
        for (int i = 0; i < m_fouten.size(); ++i)
            teksten.emplace_back(m_fouten.GetTestPartResult(i).message());
        return teksten;
    }

private:
    ::testing::TestPartResultArray m_fouten;
    ::testing::ScopedFakeTestPartResultReporter m_melder;
};

bool bevat(const std::vector<std::string>& teksten, const std::string& stuk)
{
    for (const std::string& tekst : teksten)
        if (tekst.find(stuk) != std::string::npos)
            return true;
    return false;
}

} // namespace

TEST(Dialoogvangnet, ABoxTheActionOpensAndTheDialogAreClosedAsFailuresWithinTheNetsTime)
{
    struct Geval {
        const char* naam;
        bool dialoogEerstDicht;   // the action closes the dialog before its box
        int vakken;               // boxes the action opens one after the other
    };
    const Geval gevallen[] = {
        {"box inside the open dialog", false, 1},
        {"box after the dialog closed", true, 1},
        {"a second box after the first was closed", false, 2},
    };
    // A window open before the dialog is not the test's to close.
    QDialog eerder;
    eerder.setModal(true);
    eerder.show();
    for (const Geval& g : gevallen) {
        SCOPED_TRACE(g.naam);
        QDialog dialoog;
        dialoog.setWindowTitle(u"Kiezer"_s);
        std::vector<int> antwoorden;
        bool actieKlaar = false;
        int uitkomst = 0;
        QElapsedTimer klok;
        std::vector<std::string> fouten;
        {
            Opgevangen opgevangen;
            Dialoogtest::zodraGetoond(
                dialoog,
                [&] {
                    if (g.dialoogEerstDicht)
                        dialoog.accept();
                    for (int i = 0; i < g.vakken; ++i) {
                        QMessageBox vak(QMessageBox::Warning, u"Melding"_s, u"Niet gevonden."_s, QMessageBox::Ok, &dialoog);
                        antwoorden.push_back(vak.exec());
                    }
                    actieKlaar = true;
                },
                300);
            klok.start();
            uitkomst = dialoog.exec();
            fouten = opgevangen.Teksten();
        }
        EXPECT_LT(klok.elapsed(), 5000);
        EXPECT_TRUE(actieKlaar);
        EXPECT_EQ(antwoorden, std::vector<int>(size_t(g.vakken), -1));
        EXPECT_EQ(uitkomst, g.dialoogEerstDicht ? int(QDialog::Accepted) : -1);
        EXPECT_TRUE(bevat(fouten, "QMessageBox \"Melding\" opened by the test's action still open; closed by the test"));
        EXPECT_EQ(bevat(fouten, "dialog still open; closed by the test"), !g.dialoogEerstDicht);
        EXPECT_EQ(QApplication::activeModalWidget(), &eerder);
        EXPECT_TRUE(eerder.isVisible());
    }
}

// A dialog the action answers leaves nothing for the net: no failure once its time is past.
TEST(Dialoogvangnet, ADialogTheActionAnswersGivesNoFailure)
{
    QDialog dialoog;
    std::vector<std::string> fouten;
    int uitkomst = 0;
    {
        Opgevangen opgevangen;
        Dialoogtest::zodraGetoond(dialoog, [&] { dialoog.accept(); }, 100);
        uitkomst = dialoog.exec();
        QElapsedTimer klok;
        klok.start();
        Dialoogtest::wachtTot([&] { return klok.elapsed() > 300; }, 1000);
        fouten = opgevangen.Teksten();
    }
    EXPECT_EQ(uitkomst, int(QDialog::Accepted));
    EXPECT_TRUE(fouten.empty()) << fouten.front();
}
