/*
 * Checks how the font size in the preferences turns into pixel heights, row heights and a scale
 * factor, and how these are applied to a form's controls. ApplyStyle sets fonts and the grid's row
 * height, while ScaleComponents changes the bounds; both walk the children, including those inside
 * a group box, and accept a null form. Every result depends on the shared
 * PreferencesMain.FontSize, so each test sets it first and the fixture puts the old value back.
 */
#include "ui/base/Nsstyle.h"

#include "platform/widgets/ClsHtmlGrid.h"
#include "settings/Nsinstellingen.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QTextEdit>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

// An edit of the program's own: not a "TEdit", but what lies on it is the form's.
class EigenInvoer : public QLineEdit {
    Q_OBJECT
public:
    using QLineEdit::QLineEdit;
};

class NsstyleTest : public ::testing::Test {
protected:
    void SetUp() override { m_vorige = Nsinstellingen::PreferencesMain.FontSize; }
    void TearDown() override { Nsinstellingen::PreferencesMain.FontSize = m_vorige; }
    static void zet(int grootte) { Nsinstellingen::PreferencesMain.FontSize = grootte; }
    int m_vorige = 0;
};

TEST_F(NsstyleTest, HoogtenEnSchaalfactor)
{
    struct Geval {
        int grootte, dpi, letter, rij;
        double factor;
    };
    // The letter height is size × dpi / 72 with the fraction dropped: 12 at 96 dpi gives 16, and
    // 10 at 120 dpi gives 16.67, so also 16. Row height and factor do not depend on the dpi; the
    // factor is the size divided by 10.
    for (const Geval g : {Geval{12, 96, 16, 20, 1.2}, Geval{10, 120, 16, 17, 1.0}, Geval{9, 96, 12, 15, 0.9}}) {
        zet(g.grootte);
        EXPECT_EQ(Nsstyle::Letterhoogte(g.dpi), g.letter);
        EXPECT_EQ(Nsstyle::Rijhoogte(), g.rij);
        EXPECT_DOUBLE_EQ(Nsstyle::ScaledSize(), g.factor);
        EXPECT_EQ(Nsstyle::NegativeScale(), -g.grootte);
    }
    // Preferences not read yet: the default size, never a size of 0.
    zet(0);
    EXPECT_EQ(Nsstyle::ScaleOffset(), 12);
    EXPECT_EQ(Nsstyle::BaseFontSize(), 14);
}

TEST_F(NsstyleTest, StijlPerSoortBesturing)
{
    zet(12);
    QWidget form;
    auto* label = new QLabel(QStringLiteral("Naam"), &form);
    label->setGeometry(10, 5, 100, 21);
    auto* rijk = new QTextEdit(&form);
    auto* groep = new QGroupBox(&form);
    auto* inGroep = new QLabel(QStringLiteral("Plaats"), groep);
    auto* eigen = new EigenInvoer(&form);
    auto* opEigen = new QLabel(eigen);
    auto* lijst = new QListWidget(&form);
    auto* balk = new QProgressBar(&form);
    auto* grid = new ClsHtmlGrid(&form);
    // Taken before styling, because these three controls must come out with whatever size they
    // had.
    const int lijstletter = lijst->font().pixelSize();
    const int eigenletter = eigen->font().pixelSize();
    const int balkletter = balk->font().pixelSize();

    Nsstyle::ApplyStyle(&form);

    const int dpi = label->logicalDpiY();
    EXPECT_EQ(label->font().pixelSize(), 12 * dpi / 72);
    // Styling changes the font only; the bounds stay although the factor at size 12 is 1.2.
    EXPECT_EQ(label->geometry(), QRect(10, 5, 100, 21));
    // 42 / 2880 equals 1.05 / 72, so rich text comes out slightly larger. At 120 dpi that is 21
    // against 20 for a label, while at 96 dpi 16.8 is cut to 16 and the two are equal.
    EXPECT_EQ(rijk->font().pixelSize(), 12 * dpi * 42 / 2880);
    EXPECT_EQ(inGroep->font().pixelSize(), 12 * dpi / 72);
    EXPECT_EQ(groep->font().pixelSize(), 12 * dpi / 72);
    EXPECT_EQ(opEigen->font().pixelSize(), 12 * dpi / 72);
    // Not in the lists: their fonts stay.
    EXPECT_EQ(eigen->font().pixelSize(), eigenletter);
    EXPECT_EQ(lijst->font().pixelSize(), lijstletter);
    EXPECT_EQ(balk->font().pixelSize(), balkletter);
    EXPECT_EQ(grid->standaardRijhoogte(), 20);
    EXPECT_EQ(grid->font().pixelSize(), 12 * dpi / 72);
    // The form itself is left alone; nothing for no form.
    EXPECT_FALSE(form.font().resolveMask() & QFont::SizeResolved);
    Nsstyle::ApplyStyle(nullptr);
}

TEST_F(NsstyleTest, SchalenRondtNaarBovenAf)
{
    zet(12);
    QWidget form;
    auto* label = new QLabel(&form);
    label->setGeometry(10, 5, 100, 21);
    auto* links = new QLabel(&form);
    links->setGeometry(-5, -7, 10, 10);
    auto* balk = new QProgressBar(&form);
    balk->setGeometry(10, 10, 50, 10);
    auto* lijst = new QListWidget(&form);
    lijst->setGeometry(20, 20, 50, 50);
    auto* groep = new QGroupBox(&form);
    groep->setGeometry(0, 0, 200, 100);
    auto* inGroep = new QLabel(groep);
    inGroep->setGeometry(10, 10, 50, 20);

    // The bounds go from design size 10 to the current size 12, so each number is multiplied by
    // 12/10 and rounded up.
    Nsstyle::ScaleComponents(&form, 10);

    EXPECT_EQ(label->geometry(), QRect(12, 6, 120, 26));   // 25.2 up to 26
    EXPECT_EQ(links->geometry(), QRect(-6, -8, 12, 12));   // -8.4 up to -8
    EXPECT_EQ(balk->geometry(), QRect(12, 12, 60, 12));    // scaled, though it gets no font
    EXPECT_EQ(lijst->geometry(), QRect(20, 20, 50, 50));   // neither styled nor scaled
    EXPECT_EQ(groep->geometry(), QRect(0, 0, 240, 120));
    // Bounds are relative to the parent, so a control in a scaled group is still multiplied once:
    // 10 becomes 12, not 14.4.
    EXPECT_EQ(inGroep->geometry(), QRect(12, 12, 60, 24));

    // From 0 every bound stays.
    Nsstyle::ScaleComponents(&form, 0);
    EXPECT_EQ(label->geometry(), QRect(12, 6, 120, 26));
    Nsstyle::ScaleComponents(nullptr, 10);
}

TEST_F(NsstyleTest, SchaalOmhoogIsExact)
{
    // Floating point would make 10 × 1.2 a hair above 12 and round it up to 13.
    EXPECT_EQ(Nsstyle::SchaalOmhoog(10, 12, 10), 12);
    EXPECT_EQ(Nsstyle::SchaalOmhoog(100, 12, 10), 120);
    EXPECT_EQ(Nsstyle::SchaalOmhoog(21, 12, 10), 26);
    EXPECT_EQ(Nsstyle::SchaalOmhoog(-5, 12, 10), -6);
    EXPECT_EQ(Nsstyle::SchaalOmhoog(-7, 12, 10), -8);
    // 260 / 12 is 21.67 and goes up to 22. Since 21 was scaled to 26 above, scaling there and back
    // does not restore the old number.
    EXPECT_EQ(Nsstyle::SchaalOmhoog(26, 10, 12), 22);
}

} // namespace

#include "NsstyleTest.moc"
