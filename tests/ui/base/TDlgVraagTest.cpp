/*
 * Shows TDlgVraag in its various forms and reads, while it is open, which widgets are visible,
 * enabled or focused before a button ends it. What the lambda sees goes into locals and is checked
 * afterwards, because hiding the window puts its buttons and texts back. The DlgVraagTest fixture
 * reuses one dialog for several showings, so state left over from an earlier one would come to
 * light. The DlgVraagIndeling tests make a new dialog for each text and measure whether window and
 * text fit each other.
 */
#include "ui/base/TDlgVraag.h"

#include "DialoogTesthulp.h"
#include "ui/Indelingscontrole.h"
#include "Schermafdruk.h"
#include "settings/Nsinstellingen.h"
#include "platform/ClsIniBestand.h"
#include "ui/base/ClsVertaaltabel.h"

#include <QCheckBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QScreen>
#include <QScrollBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <QWidget>

using namespace Qt::StringLiterals;
using Dialoogtest::bedien;

namespace {

// Owns the dialog for the length of one test and points it at a layout file in the test
// surroundings, where it stores its place.
class DlgVraagTest : public Dialoogtest::Omgeving {
protected:
    void SetUp() override
    {
        Omgeving::SetUp();
        m_dlg = std::make_unique<TDlgVraag>();
        m_dlg->zetLayoutpad(pad(u"kestrum.iniprogram"_s));
    }
    void TearDown() override
    {
        // The dialog goes first, so it does not outlive the surroundings it was made in.
        m_dlg.reset();
        Omgeving::TearDown();
    }

    // Sets up a question before a showing. It leaves autoCloseMs and the check box alone; a test
    // that wants another kind sets it after this call, since kind becomes Vraag here.
    void vraag(AntwoordOnthouden modus, bool metAnnuleren, bool neeStandaard = false)
    {
        m_dlg->setWindowTitle(u"Vraag"_s);
        m_dlg->zetTekst(u"Doorgaan?"_s);
        m_dlg->kind = MeldingSoort::Vraag;
        m_dlg->rememberMode = modus;
        m_dlg->showCancel = metAnnuleren;
        m_dlg->defaultNo = neeStandaard;
    }

    std::unique_ptr<TDlgVraag> m_dlg;
};

// Serves both as the expected and as the seen state of the three buttons and the check box.
struct Knoppen {
    bool ja, nee, annuleer, vakje;
};

// The visible buttons stand in the order Ja, Nee, Annuleer without overlapping, the last at
// the right edge of the window.
bool rechtsOpVolgorde(const TDlgVraag& d)
{
    // Last pixel column of the previous visible button, -1 before the first. After a button ending
    // at 89 the next one passes at x 90 and fails at 89.
    int rechts = -1;
    for (const QPushButton* k : {d.butYes, d.butNo, d.butAnnuleer}) {
        if (!k->isVisible())
            continue;
        // A button narrower than its size hint would cut off its caption.
        if (k->x() <= rechts || k->width() < k->sizeHint().width())
            return false;
        rechts = k->geometry().right();
    }
    // With no visible button rechts is still -1 and the answer is false. Otherwise up to 12 pixels
    // may remain: in a window 300 wide the last column is 299, so a button ending at 287 passes
    // and one ending at 286 does not.
    return rechts >= 0 && d.width() - 1 - rechts <= 12;
}

// isVisible() is true just while the window itself is shown, so this has to be called from inside
// the lambda given to bedien.
Knoppen knoppen(const TDlgVraag& d)
{
    return {d.butYes->isVisible(), d.butNo->isVisible(), d.butAnnuleer->isVisible(), d.chkRememberAnswer->isVisible()};
}

TEST_F(DlgVraagTest, KnoppenStaanPerOnthoudmodusEnAnnuleren)
{
    struct Geval {
        AntwoordOnthouden modus;
        bool metAnnuleren;
        Knoppen verwacht;
        QString vakjestekst;
    };
    const Geval gevallen[] = {
        // Ja, Nee and Annuleer.
        {AntwoordOnthouden::Geen, true, {true, true, true, false}, {}},
        // Without Annuleer the two stand at the right edge.
        {AntwoordOnthouden::Geen, false, {true, true, false, false}, {}},
        // A check box never comes with Annuleer, even when it is asked for.
        {AntwoordOnthouden::Onthoud, true, {true, true, false, true}, u"Onthoud het antwoord"_s},
        {AntwoordOnthouden::AltijdJa, true, {true, true, false, true}, u"Deze vraag altijd met 'Ja' beantwoorden"_s},
        {AntwoordOnthouden::AltijdNee, false, {true, true, false, true}, u"Deze vraag altijd met 'Nee' beantwoorden"_s},
    };
    // The dialog is the same one in all five rounds, so a button hidden in one case must be back
    // for the next.
    for (const Geval& g : gevallen) {
        SCOPED_TRACE(static_cast<int>(g.modus));
        vraag(g.modus, g.metAnnuleren);
        Knoppen gezien{};
        bool rechts = false;
        QString vakjestekst;
        const int r = bedien(*m_dlg, [&] {
            gezien = knoppen(*m_dlg);
            rechts = rechtsOpVolgorde(*m_dlg);
            vakjestekst = m_dlg->chkRememberAnswer->text();
            m_dlg->butYes->click();
        });
        EXPECT_EQ(r, Antwoord::Ja);
        EXPECT_EQ(gezien.ja, g.verwacht.ja);
        EXPECT_EQ(gezien.nee, g.verwacht.nee);
        EXPECT_EQ(gezien.annuleer, g.verwacht.annuleer);
        EXPECT_EQ(gezien.vakje, g.verwacht.vakje);
        EXPECT_TRUE(rechts);
        // Without a visible check box its caption does not matter, and the case holds no text to
        // compare with.
        if (g.verwacht.vakje) {
            EXPECT_EQ(vakjestekst, g.vakjestekst);
        }
        // Hidden again, every button is back for the next caller.
        EXPECT_FALSE(m_dlg->busy);
        // isHidden() tells whether a button was hidden itself. isVisible() would be false for each
        // of them here, as the closed window takes its children along.
        EXPECT_FALSE(m_dlg->butYes->isHidden());
        EXPECT_FALSE(m_dlg->butNo->isHidden());
        EXPECT_FALSE(m_dlg->butAnnuleer->isHidden());
    }
}

// Two ways of leaving without pressing a button end differently: closing the window counts as
// Annuleer, while Escape counts as Nee, even though Annuleer is on show in all of these cases.
TEST_F(DlgVraagTest, ResultatenVanDeKnoppen)
{
    struct Geval {
        const char* naam;
        std::function<void(TDlgVraag&)> actie;
        int resultaat;
    };
    const Geval gevallen[] = {
        {"Ja", [](TDlgVraag& d) { d.butYes->click(); }, Antwoord::Ja},
        {"Nee", [](TDlgVraag& d) { d.butNo->click(); }, Antwoord::Nee},
        {"Annuleer", [](TDlgVraag& d) { d.butAnnuleer->click(); }, Antwoord::Annuleer},
        {"sluiten", [](TDlgVraag& d) { d.close(); }, Antwoord::Annuleer},
        // Escape presses Nee, the first cancel button.
        {"Escape", [](TDlgVraag& d) { d.reject(); }, Antwoord::Nee},
    };
    for (const Geval& g : gevallen) {
        SCOPED_TRACE(g.naam);
        vraag(AntwoordOnthouden::Geen, true);
        EXPECT_EQ(bedien(*m_dlg, [&] { g.actie(*m_dlg); }), g.resultaat);
    }
}

TEST_F(DlgVraagTest, MeldingHeeftEenKnopOkAanDeRechterkant)
{
    // A message uses butNo as its one button, with the caption OK, so confirming it returns
    // Antwoord::Nee. A caller cannot read that result as a refusal.
    for (MeldingSoort soort : {MeldingSoort::Informatie, MeldingSoort::Fout}) {
        m_dlg->kind = soort;
        m_dlg->rememberMode = AntwoordOnthouden::Geen;
        m_dlg->showCancel = false;
        // ja, annuleer and vraagteken start at the opposite of what is expected, so the test fails
        // if the lambda does not run.
        bool ja = true, annuleer = true, info = false, fout = false, vraagteken = true;
        QString tekst;
        bool rechts = false;
        const int r = bedien(*m_dlg, [&] {
            ja = m_dlg->butYes->isVisible();
            annuleer = m_dlg->butAnnuleer->isVisible();
            info = m_dlg->imgInfo->isVisible();
            fout = m_dlg->imgError->isVisible();
            vraagteken = m_dlg->imgQuestion->isVisible();
            tekst = m_dlg->butNo->text();
            rechts = rechtsOpVolgorde(*m_dlg);
            m_dlg->butNo->click();
        });
        EXPECT_EQ(r, Antwoord::Nee);
        EXPECT_FALSE(ja);
        EXPECT_FALSE(annuleer);
        EXPECT_FALSE(vraagteken);
        EXPECT_EQ(info, soort == MeldingSoort::Informatie);
        EXPECT_EQ(fout, soort == MeldingSoort::Fout);
        EXPECT_EQ(tekst, u"OK"_s);
        EXPECT_TRUE(rechts);
    }
}

// In AltijdJa mode a tick leaves Ja as the one possible answer and turns Nee off; removing the
// tick turns it on again. AltijdNee is the mirror image.
TEST_F(DlgVraagTest, VakjeSchakeltDeKnoppenEnBegintElkeVraagLeeg)
{
    vraag(AntwoordOnthouden::AltijdJa, false);
    bool neeAan = false, neeUit = true, neeWeerAan = false;
    EXPECT_EQ(bedien(*m_dlg,
                     [&] {
                         neeAan = m_dlg->butNo->isEnabled();
                         m_dlg->chkRememberAnswer->setChecked(true);
                         neeUit = m_dlg->butNo->isEnabled();
                         m_dlg->chkRememberAnswer->setChecked(false);
                         neeWeerAan = m_dlg->butNo->isEnabled();
                         // Ticked once more, so that the box is on when the window closes and the
                         // next showing has something to clear.
                         m_dlg->chkRememberAnswer->setChecked(true);
                         m_dlg->butYes->click();
                     }),
              Antwoord::Ja);
    EXPECT_TRUE(neeAan);
    EXPECT_FALSE(neeUit);
    EXPECT_TRUE(neeWeerAan);
    // The tick can still be read after closing, which lets a caller see whether the answer has to
    // be remembered. It is cleared by the next showing.
    EXPECT_TRUE(m_dlg->isOnthoudenAangevinkt());

    // Mode 7 leaves only Nee; the box was ticked last time and starts unticked now.
    vraag(AntwoordOnthouden::AltijdNee, false);
    bool leeg = false, jaAan = false, jaUit = true, neeAanBij7 = false;
    EXPECT_EQ(bedien(*m_dlg,
                     [&] {
                         leeg = !m_dlg->chkRememberAnswer->isChecked();
                         jaAan = m_dlg->butYes->isEnabled();
                         m_dlg->chkRememberAnswer->setChecked(true);
                         jaUit = m_dlg->butYes->isEnabled();
                         neeAanBij7 = m_dlg->butNo->isEnabled();
                         m_dlg->butNo->click();
                     }),
              Antwoord::Nee);
    EXPECT_TRUE(leeg);
    EXPECT_TRUE(jaAan);
    EXPECT_FALSE(jaUit);
    EXPECT_TRUE(neeAanBij7);
}

TEST_F(DlgVraagTest, SluitVanzelfNaDeIngesteldeTijd)
{
    m_dlg->kind = MeldingSoort::Informatie;
    m_dlg->autoCloseMs = 300;
    QElapsedTimer klok;
    klok.start();
    // The empty action presses nothing, so it is the timer that has to end exec().
    Dialoogtest::zodraGetoond(*m_dlg, [] {});
    // Running out of time counts as Annuleer, although no such button was asked for.
    EXPECT_EQ(m_dlg->exec(), Antwoord::Annuleer);
    // Just a lower bound, since a busy machine may take longer.
    EXPECT_GE(klok.elapsed(), 300);
    // Back to 0 for the next showing, which stays until a button is pressed.
    EXPECT_EQ(m_dlg->autoCloseMs, 0u);
    m_dlg->kind = MeldingSoort::Informatie;
    bool nogOpen = false;
    Dialoogtest::zodraGetoond(*m_dlg, [this, &nogOpen] {
        // Waits 500 ms, longer than the 300 of the first showing: a leftover timer would have
        // closed the window by then, and nogOpen would be false. The dialog is the timer's context
        // object, so the action lapses if the dialog is deleted first.
        QTimer::singleShot(500, m_dlg.get(), [this, &nogOpen] {
            nogOpen = m_dlg->isVisible();
            m_dlg->butNo->click();
        });
    });
    EXPECT_EQ(m_dlg->exec(), Antwoord::Nee);
    EXPECT_TRUE(nogOpen);
}

TEST_F(DlgVraagTest, PlaatsUitHetLayoutbestandEnEersteKeerGecentreerd)
{
    QWidget hoofd;
    hoofd.setGeometry(300, 200, 800, 600);
    hoofd.show();
    // The first showing has no stored place yet and takes this window as the one to centre on.
    ClsVensterbasis::ZetHoofdvenster(&hoofd);

    vraag(AntwoordOnthouden::Geen, false);
    QPoint eerste;
    bedien(*m_dlg, [&] {
        eerste = m_dlg->frameGeometry().center();
        m_dlg->butYes->click();
    });
    // Halving odd sizes can shift a centre by a pixel in each direction, hence the 2 for both
    // together.
    EXPECT_LE((eerste - hoofd.frameGeometry().center()).manhattanLength(), 2);
    {
        // Closing wrote the place; another one put there by hand holds from now on.
        ClsIniBestand layout(pad(u"kestrum.iniprogram"_s));
        EXPECT_TRUE(layout.bestaatSleutel(TDlgVraag::Sectie, u"ScreenTop"));
        // Top and left get different numbers, so swapping them would show: top 40 and left 50 must
        // come back as QPoint(50, 40), x first.
        layout.schrijfGetal(TDlgVraag::Sectie, u"ScreenTop", 40);
        layout.schrijfGetal(TDlgVraag::Sectie, u"ScreenLeft", 50);
        layout.bewaar();
    }
    QPoint tweede;
    // The dialog object is the same, so this also shows that the file is read again at each
    // showing instead of a place remembered in memory.
    bedien(*m_dlg, [&] {
        tweede = m_dlg->pos();
        m_dlg->butYes->click();
    });
    EXPECT_EQ(tweede, QPoint(50, 40));
    // hoofd is a local of this test, so it must not stay behind as the main window. Taking it away
    // also leaves the next dialog nothing to centre on.
    ClsVensterbasis::ZetHoofdvenster(nullptr);

    // Without a stored place a dialog opens at 30, 30.
    TDlgVraag ander;
    ander.zetLayoutpad(pad(u"leeg.iniprogram"_s));
    QPoint plek;
    bedien(ander, [&] {
        plek = ander.pos();
        ander.butYes->click();
    });
    EXPECT_EQ(plek, QPoint(30, 30));
}

// A click on the text moves the focus to a button: Ja for a question, and the single button butNo
// for a message.
TEST_F(DlgVraagTest, KlikOpDeTekstZetDeFocusOpEenKnop)
{
    struct Geval {
        MeldingSoort soort;
        bool naarJa;
    };
    for (const Geval g : {Geval{MeldingSoort::Vraag, true}, Geval{MeldingSoort::Fout, false}}) {
        // Nee as the default makes the move visible for a question: the focus starts on butNo and
        // has to end on butYes.
        vraag(AntwoordOnthouden::Geen, false, true);
        m_dlg->kind = g.soort;
        QWidget* focus = nullptr;
        QWidget* beginfocus = nullptr;
        bedien(*m_dlg, [&] {
            beginfocus = m_dlg->focusWidget();
            QMouseEvent los(QEvent::MouseButtonRelease, QPointF(5, 5), QPointF(5, 5), Qt::LeftButton, Qt::NoButton,
                            Qt::NoModifier);
            // A scroll area gets its mouse events through its viewport, so the release is sent
            // there and not to memContent itself.
            QApplication::sendEvent(m_dlg->memContent->viewport(), &los);
            focus = m_dlg->focusWidget();
            m_dlg->butNo->click();
        });
        EXPECT_EQ(focus, g.naarJa ? m_dlg->butYes : m_dlg->butNo);
        // With Nee as the default of a question, the focus starts there.
        if (g.soort == MeldingSoort::Vraag) {
            EXPECT_EQ(beginfocus, m_dlg->butNo);
        }
    }
}

TEST_F(DlgVraagTest, VertaaltBijTonenEnTerugBijVerbergen)
{
    QFile bestand(pad(u"English.ktr"_s));
    ASSERT_TRUE(bestand.open(QIODevice::WriteOnly));
    // Each line pairs a Dutch text with its English one. The message itself has an entry too, so
    // looking it up by mistake would show as "Continue?".
    bestand.write("_LANG(2)\n\"Doorgaan?\" \"Continue?\"\n\"Ja\" \"Yes\"\n\"Nee\" \"No\"\n\"Vraag\" \"Question\"\n");
    bestand.close();
    ASSERT_TRUE(Vertaaltabel().Laad(pad(u"English.ktr"_s), pad(u"English.utr"_s)));

    vraag(AntwoordOnthouden::Geen, false);
    QString ja, nee, titel, tekst;
    bedien(*m_dlg, [&] {
        ja = m_dlg->butYes->text();
        nee = m_dlg->butNo->text();
        titel = m_dlg->windowTitle();
        tekst = m_dlg->tekst();
        m_dlg->butNo->click();
    });
    // The table is shared by the whole program; left filled, it would translate the windows of
    // later tests.
    Vertaaltabel().Leegmaken();
    EXPECT_EQ(ja, u"Yes"_s);
    EXPECT_EQ(nee, u"No"_s);
    EXPECT_EQ(titel, u"Question"_s);
    // The message comes translated from its caller and is not looked up again.
    EXPECT_EQ(tekst, u"Doorgaan?"_s);
    // Hiding brings back the Dutch texts. They are the keys of the table, so the next showing can
    // look them up again, perhaps in another language.
    EXPECT_EQ(m_dlg->butYes->text(), u"Ja"_s);
    EXPECT_EQ(m_dlg->windowTitle(), u"Vraag"_s);
}

} // namespace

namespace {

// The question window at 100 % and 150 % font size, with a one-line and a long text: nothing
// is cut or overlaps, and the text box is as high as its text, so no empty band remains.
TEST(DlgVraagIndeling, TheWindowFitsItsTextAtBothFontSizes)
{
    // The font size is a program-wide setting, so it is kept here and put back at the end for the
    // tests that follow.
    const int vorige = Nsinstellingen::PreferencesMain.FontSize;
    const QString lang = u"Deze persoon heeft een partner die ook in een andere stamboom voorkomt. "_s.repeated(6);
    // A path is one long word, which the box breaks inside.
    const QString pad = u"Bij het sluiten van stamboom TGC551 konden de wijzigingen niet worden bewaard. Ze staan in "
                        "/work/proef/_0xB7E4C350_TGC551_bewaard_20261230_004450.\r\n\r\nOpen de stamboom via "
                        "Bestand > Open om ermee verder te werken."_s;
    for (const int grootte : {10, 15}) {
        for (const QString& tekst : {u"Doorgaan?"_s, lang, pad}) {
            SCOPED_TRACE(grootte);
            SCOPED_TRACE(tekst.left(20).toStdString());
            // Set before the dialog is made, so the size already holds while it is being built.
            Nsinstellingen::PreferencesMain.FontSize = grootte;
            TDlgVraag dlg;
            // A folder of its own for each dialog, so no place stored by an earlier round plays a
            // part.
            const QTemporaryDir map;
            dlg.zetLayoutpad(map.filePath(u"kestrum.iniprogram"_s));
            dlg.setWindowTitle(u"Vraag"_s);
            dlg.zetTekst(tekst);
            dlg.kind = MeldingSoort::Vraag;
            dlg.rememberMode = AntwoordOnthouden::Onthoud;
            QStringList fouten;
            int band = -1;
            int teVeel = -1;   // lines of text below the box's bottom
            bool schermafdruk = false;
            bedien(dlg, [&] {
                fouten = Indelingscontrole::Fouten(dlg);
                // The room below the text box's last line of text.
                const QFontMetrics maten(dlg.memContent->font());
                // Computes the height that the wrapped text needs at the width of the box. The
                // rectangle is over a million pixels high, so that its own height does not limit
                // the answer.
                const int nodig = maten.boundingRect(QRect(0, 0, dlg.memContent->viewport()->width() - 8, 1 << 20),
                                                     Qt::TextWordWrap, tekst)
                                      .height();
                band = dlg.memContent->height() - nodig;
                teVeel = dlg.memContent->verticalScrollBar()->maximum();
                // The path text is longer than 20 characters as well, so it is recognised by
                // comparison before the length decides between long and short. At font size 15 the
                // names start with DlgVraag-150.
                schermafdruk = BewaarSchermafdruk(
                    dlg, u"DlgVraag-%1-%2"_s.arg(grootte * 10).arg(tekst == pad ? u"pad"_s : tekst.size() > 20 ? u"lang"_s : u"kort"_s));
                dlg.butYes->click();
            });
            EXPECT_TRUE(fouten.isEmpty()) << fouten.join(u'\n').toStdString();
            EXPECT_TRUE(schermafdruk);
            EXPECT_EQ(teVeel, 0) << "the last line of the text is cut off";
            // Holds for "Doorgaan?" alone. Less than two lines may stay empty below it, and the
            // window must stay under 253 pixels at size 10 and under 253 * 15 / 10 = 379 at size
            // 15.
            if (tekst.size() < 20) {
                EXPECT_LT(band, 2 * QFontMetrics(dlg.memContent->font()).lineSpacing());
                EXPECT_LT(dlg.height(), 253 * grootte / 10);
            }
        }
    }
    Nsinstellingen::PreferencesMain.FontSize = vorige;
}

// A long message (a damaged session's files, a backup's left-out media) is read whole: the
// window widens and grows up to about two thirds of the screen before its text scrolls, and a
// text longer still scrolls inside that bound. A short message keeps the narrow window.
TEST(DlgVraagIndeling, ALongMessageGrowsUpToTwoThirdsOfTheScreenBeforeItScrolls)
{
    QStringList regels;
    for (int i = 1; i <= 6; ++i)
        regels << u"personen%1.journaal: groep van bewerking %1 is afgebroken (verwacht 4096 bytes, gelezen 17)"_s.arg(i);
    const QString lang = u"Kestrum is de vorige keer niet afgesloten terwijl stamboom Familie open was. De bestanden van "
                         "die sessie zijn beschadigd:\r\n"_s
                         + regels.join(u"\r\n"_s)
                         + u"\r\n\r\nDe wijzigingen van die sessie sinds het laatste bewaren zijn niet overgenomen; "
                           "Kestrum gaat verder met de laatst bewaarde stamboom. De bestanden van de vorige sessie zijn "
                           "ongewijzigd bewaard in /home/gebruiker/Stambomen/_0xB7E4C350_Familie_beschadigd_20270102."_s;
    // Three hundred lines, far more than two thirds of a screen can hold, so this text has to
    // scroll.
    const QString enorm = QStringList(300, u"materiaal/foto.jpg: staat niet in de materiaalmap"_s).join(u"\r\n"_s);
    for (const QString& tekst : {u"Doorgaan?"_s, lang, enorm}) {
        SCOPED_TRACE(tekst.left(20).toStdString());
        TDlgVraag dlg;
        const QTemporaryDir map;
        dlg.zetLayoutpad(map.filePath(u"kestrum.iniprogram"_s));
        dlg.setWindowTitle(u"Fout"_s);
        dlg.zetTekst(tekst);
        dlg.kind = MeldingSoort::Fout;
        QSize maat;
        QRect ruimte;
        int teVeel = -1;
        QStringList fouten;
        bedien(dlg, [&] {
            maat = dlg.size();
            // Read while the window is open, because the bound depends on the screen it is shown
            // on.
            ruimte = dlg.screen()->availableGeometry();
            teVeel = dlg.memContent->verticalScrollBar()->maximum();
            fouten = Indelingscontrole::Fouten(dlg);
            BewaarSchermafdruk(dlg, u"DlgVraag-%1"_s.arg(tekst == lang ? u"beschadigd"_s : tekst == enorm ? u"enorm"_s : u"kort"_s));
            dlg.butNo->click();
        });
        EXPECT_TRUE(fouten.isEmpty()) << fouten.join(u'\n').toStdString();
        // The 24 pixels are leeway on top of the two thirds: on 1920 available pixels the window
        // may be 1280 + 24 = 1304 wide.
        EXPECT_LE(maat.width(), ruimte.width() * 2 / 3 + 24);
        EXPECT_LE(maat.height(), ruimte.height() * 2 / 3 + 24);
        if (tekst == enorm) {
            EXPECT_GT(teVeel, 0) << "a text beyond the bound scrolls";
            // Scrolling alone is not enough, as a small window would scroll too. With 1080 pixels
            // available the height must lie above 540 and at most at 744.
            EXPECT_GT(maat.height(), ruimte.height() / 2);
        } else {
            EXPECT_EQ(teVeel, 0) << "the message is read whole without scrolling";
        }
        if (tekst == lang) {
            // 360 pixels is the dividing line between the two forms: the long message must be
            // wider and the short one below it.
            EXPECT_GT(maat.width(), 360) << "the window widened for the long text";
        }
        if (tekst.size() < 20) {
            EXPECT_LT(maat.width(), 360);
        }
    }
}

} // namespace
