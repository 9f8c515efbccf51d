/*
 * Runs small templates through the parser and compares the exact output, messages included, with
 * what the dialog tokens must give. A scripted report thread takes the place of the windows: the
 * parser reaches it through Draad, it notes each showing, may change the items and answers whether
 * the user confirmed. A test sets up the script first, then calls draai, and afterwards checks the
 * text, the recorded showings and often the fault count. The second half does the same for tabbed
 * dialogs, whose boxes are dialog sets named after their form and place, such as f_1_1_1.
 */
#include "SjabloonRunhulp.h"

#include "templates/ClsSjabloonParser.h"
#include "templates/ClsRapportRegeluitvoer.h"
#include "templates/ClsSjabloonSetContainer.h"
#include "templates/ClsSjabloonSetDialoogitems.h"

#include <gtest/gtest.h>

#include <functional>

using namespace Qt::StringLiterals;

namespace {

// A report thread whose windows are scripted: each showing is recorded and answered by
// the test's function (check boxes as a window leaves them when nothing is ticked anew).
class Dialoogvensters : public OpgenomenRegeluitvoer {
public:
    void ShowError(const QString& tekst) override { meldingen.append(u"fout: "_s + tekst); }
    void ShowInformation(const QString& tekst) override { meldingen.append(u"informatie: "_s + tekst); }
    // Returns true for a confirmed window and false for a cancelled one. The mark getoond sits on
    // the set itself, so repeated readings of one set give one record, while a set cleared by
    // _DIALCLR is recorded anew.
    bool ShowSimpleDialog(ClsSjabloonSetDialoogitems& dialoog) override
    {
        if (dialoog.getoond)
            return true;
        dialoog.getoond = true;
        getoond.append(dialoog.titel + u'/' + QString::number(dialoog.breedte) + u'/' + dialoog.groepTekst);
        for (int64_t i = 0; i < int64_t(dialoog.Aantal()); ++i) {
            ClsSjabloonDialoogitem* item = dialoog.ItemAt(i);
            // The && binds before the conditional, so both 0 and GeenGetal become 0 and another
            // number, such as 3, becomes 1. It runs before antwoord, which therefore sees the
            // settled number and may still overwrite it.
            if (dialoog.soort == 222)
                item->getal = item->getal != 0 && item->getal != ClsSjabloonDialoogitem::GeenGetal ? 1 : 0;
            // Calling an empty std::function throws, so a test without a script leaves the items
            // as they are.
            if (antwoord)
                antwoord(i, *item);
        }
        return bevestigen;
    }

    QStringList meldingen;
    QStringList getoond;
    // The index it gets counts from 0, whereas the index in _DIALEXP counts from 1.
    std::function<void(int64_t, ClsSjabloonDialoogitem&)> antwoord;
    bool bevestigen = true;
};

struct Dialoogrun : Sjabloonrun {
    // Members exist before the constructor's body runs, so the address is that of a living object.
    // The parser keeps pointing into this run, which therefore has to stay where it was made.
    Dialoogrun() { map.parser.Draad = &vensters; }
    Dialoogvensters vensters;
};

}

TEST(ClsSjabloonParserDialogen, ACheckBoxDialogIsShownOnceAndItsAnswersReadByIndex)
{
    Dialoogrun run;
    // A has no number and comes out of the window as 0, B as 1. Without an index the reading gives
    // the place of the ticked item, 2; index 1 reads A's number and index 0 reads the last item,
    // B, which gives 1.
    const QString uit = run.draai("_DIALDEF(\"d\",_DIALCHECK)_DIALADD(\"d\",\"A\")_DIALADD(\"d\",\"B\",1)"
                                  "[_DIALEXP(\"d\")][_DIALEXP(\"d\",1)][_DIALEXP(\"d\",0)]"
                                  "_DIALCLR(\"d\")[_DIALEXP(\"d\")]");
    // A number 0 writes nothing.
    EXPECT_EQ(uit, u"[2][][1][2]"_s);
    // Shown at the first reading and again after _DIALCLR, with the defaults of a definition without options.
    EXPECT_EQ(run.vensters.getoond, (QStringList{u"Sjabloon dialoog/170/"_s, u"Sjabloon dialoog/170/"_s}));
    EXPECT_EQ(run.map.parser.AantalFouten(), 0);
}

TEST(ClsSjabloonParserDialogen, AnIndexCountsFromTheFrontOrFromTheBackAndElseReadsTheFirstItem)
{
    Dialoogrun run;
    // An index of 0 or less counts back from the last of the three: 0 is item 3, -1 item 2 and -2
    // item 1. Both 5 and -3 fall outside the list and read item 1, so they give 10.
    const QString uit = run.draai("_DIALDEF(\"r\",_DIALRADIO,\"Kies\",\"Groep\",250)"
                                  "_DIALADD(\"r\",\"a\",10)_DIALADD(\"r\",\"b\",20)_DIALADD(\"r\",\"c\",30)"
                                  "_VARDEF(\"i\")_VARIN(\"i\",-1)"
                                  "[_DIALEXP(\"r\",5)][_DIALEXP(\"r\",-3)][_DIALEXP(\"r\",-2)][_DIALEXP(\"r\",\"i\")]"
                                  "[_DIALEXP(\"r\",0)][_DIALEXP(\"r\",2)]");
    EXPECT_EQ(uit, u"[10][10][10][20][30][20]"_s);
    // Six readings, one showing: the answers stay with the set.
    EXPECT_EQ(run.vensters.getoond, QStringList{u"Kies/250/Groep"_s});
}

TEST(ClsSjabloonParserDialogen, AnEditDialogGivesTheTypedTextAndWantsAnIndex)
{
    Dialoogrun run;
    run.vensters.antwoord = [](int64_t, ClsSjabloonDialoogitem& item) { item.tekst = u"Pietersen"_s; };
    // A quoted name as index is looked up as a variable, so "onbekend" gives the variable's
    // message and not the one about a missing index.
    const QString uit = run.draai("_DIALDEF(\"e\",_DIALEDIT)_DIALADD(\"e\",\"Naam\",\"Jansen\")"
                                  "[_DIALEXP(\"e\",1)][_DIALEXP(\"e\")][_DIALEXP(\"e\",\"onbekend\")]\n");
    // Messages stand where they arise.
    EXPECT_EQ(uit, u"[Pietersen][Fout - t.ksj [1]: Dialoog e: Geen index opgegeven\n]"
                   u"[Fout - t.ksj [1]: Variabele 'onbekend' onbekend.\n]\n"_s);
}

TEST(ClsSjabloonParserDialogen, DialogsThatAreNotDefinedOrDefinedTwiceAreReported)
{
    Dialoogrun run;
    // Each template line tries one situation, so the line number in a message tells which one
    // spoke: unknown dialog, first definition, second definition, a set without items, and a
    // deleted set.
    const QString uit = run.draai("[_DIALEXP(\"d\")]_DIALADD(\"d\",\"x\")_DIALCLR(\"d\")_DIALDEL(\"d\")\n"
                                  "_DIALDEF(\"d\",_DIALCHECK,\"Eerst\")_DIALADD(\"d\",\"A\",1)[_DIALEXP(\"d\")]\n"
                                  "_DIALDEF(\"d\",_DIALRADIO,\"Later\")[_DIALEXP(\"d\")]\n"
                                  "_DIALDEF(\"leeg\",_DIALCHECK)[_DIALEXP(\"leeg\")]\n"
                                  "_DIALDEL(\"d\")[_DIALEXP(\"d\")]\n");
    // QString::arg fills the lowest place left, so the line number has to be given before the
    // dialog's name.
    const QString nietGedefinieerd = u"Fout - t.ksj [%1]: Dialoog %2 niet gedefinieerd\n"_s;
    // The set "leeg" is defined but has no items, and reading it gives the same message as an
    // unknown one. The second definition of d only warns, naming the line of the first, and the
    // reading after it still gives 1.
    EXPECT_EQ(uit, u"["_s + nietGedefinieerd.arg(1).arg(u"d"_s) + u"]"_s + nietGedefinieerd.arg(1).arg(u"d"_s)
                       + nietGedefinieerd.arg(1).arg(u"d"_s) + nietGedefinieerd.arg(1).arg(u"d"_s) + u"[1]\n"_s
                       + u"Waarschuwing - t.ksj [3]: Dialoogset d is al gedefinieerd in bestand t.ksj op regel 2\n"_s
                       + u"[1]\n["_s + nietGedefinieerd.arg(4).arg(u"leeg"_s) + u"]\n["_s
                       + nietGedefinieerd.arg(5).arg(u"d"_s) + u"]\n"_s);
    // The first definition stays: shown once, with its own title.
    EXPECT_EQ(run.vensters.getoond, QStringList{u"Eerst/170/"_s});
}

TEST(ClsSjabloonParserDialogen, MessagesAreShownWithoutCountingAndACancelEndsTheRun)
{
    Dialoogrun run;
    run.vensters.bevestigen = false;
    const QString uit = run.draai("_DIALERR(\"Let op\")_DIALINFO(\"Klaar\")voor\n"
                                  "_DIALDEF(\"d\",_DIALCHECK)_DIALADD(\"d\",\"A\")[_DIALEXP(\"d\")]na\n");
    // The text up to the reading stays, and neither the closing bracket nor "na" follows, so the
    // run ends at the cancelled window itself.
    EXPECT_EQ(uit, u"voor\n["_s);
    EXPECT_EQ(run.vensters.meldingen, (QStringList{u"fout: Let op"_s, u"informatie: Klaar"_s}));
    EXPECT_EQ(run.map.parser.AantalFouten(), 0);
}

TEST(ClsSjabloonParserDialogen, ARunWithoutAReportThreadShowsNothingAndReadsTheStartingValues)
{
    Sjabloonrun run;
    // With no thread there is no window to turn missing numbers into 0, unlike in the check box
    // test above.
    run.map.parser.Draad = nullptr;
    // Items added without a number count as chosen, the first of them being the answer.
    EXPECT_EQ(run.draai("_DIALERR(\"x\")_DIALDEF(\"r\",_DIALRADIO)_DIALADD(\"r\",\"a\")_DIALADD(\"r\",\"b\")"
                        "[_DIALEXP(\"r\")]_DIALDEF(\"e\",_DIALEDIT)_DIALADD(\"e\",\"Naam\",\"Jansen\")[_DIALEXP(\"e\",1)]"),
              u"[1][Jansen]"_s);
}

namespace {

// A report thread that records which tabbed dialogs it was asked to show.
class Formuliervensters : public Dialoogvensters {
public:
    // Calls the version of ClsRapportRegeluitvoer by name, passing over overrides in between, and
    // drops its result: the test's own bevestigen decides the answer.
    bool ShowComposedDialog(const QString& naam, ClsSjabloonSetContainer& tabbladen,
                            ClsSjabloonSetContainer& dialoogitems) override
    {
        formulieren.append(naam);
        ClsRapportRegeluitvoer::ShowComposedDialog(naam, tabbladen, dialoogitems);
        return bevestigen;
    }
    QStringList formulieren;
};

struct Formulierrun : Sjabloonrun {
    Formulierrun() { map.parser.Draad = &vensters; }
    Formuliervensters vensters;
};

const QString OnjuisteAanroep = u"Fout - t.ksj [%1]: Dialoog aanroep met onjuiste of geen parameters\n"_s;

}

TEST(ClsSjabloonParserFormulieren, ABoxOfATabbedDialogIsReadInsideItsTabOnly)
{
    Formulierrun run;
    // The tab was given 2 and 1, so its box at 2,1 can be read. Place 3,1 lies outside, tab 2 does
    // not exist and 1,1 holds no box; these three give the same message.
    const QString uit = run.draai("_FORMDEF(\"f\")_FORMTAB(\"f\",\"Eerste\",2,1)"
                                  "_FORMBOX(\"f\",1,2,1,_DIALEDIT,\"Namen\")_FORMITEM(\"f\",1,2,1,\"Naam\",\"Jansen\")\n"
                                  "[_FORMEXP(\"f\",1,2,1,1)][_FORMEXP(\"f\",1,3,1,1)][_FORMEXP(\"f\",2,1,1,1)]"
                                  "[_FORMEXP(\"f\",1,1,1,1)]\n");
    EXPECT_EQ(uit, u"[Jansen]["_s + OnjuisteAanroep.arg(2) + u"]["_s + OnjuisteAanroep.arg(2) + u"]["_s
                       + OnjuisteAanroep.arg(2) + u"]\n"_s);
    // Four readings, three of them refused, still lead to one showing.
    EXPECT_EQ(run.vensters.formulieren, QStringList{u"f"_s});
}

TEST(ClsSjabloonParserFormulieren, OneTabbedDialogIsShownPerRunUntilItIsClearedOrDeleted)
{
    Formulierrun run;
    // The form g is read twice on the third line but recorded once. Both readings give 3, so the
    // output alone does not tell at which of them it was shown.
    const QString uit = run.draai(
        "_FORMDEF(\"f\",\"Een\",300)_FORMTAB(\"f\")_FORMBOX(\"f\",1,1,1,_DIALCHECK)_FORMITEM(\"f\",1,1,1,\"a\",1,0,20)\n"
        "_FORMDEF(\"g\")_FORMTAB(\"g\")_FORMBOX(\"g\",1,1,1,_DIALRADIO)_FORMITEM(\"g\",1,1,1,\"b\",3)\n"
        "[_FORMEXP(\"f\",1,1,1)][_FORMEXP(\"g\",1,1,1,1)]_FORMCLR(\"f\")[_FORMEXP(\"g\",1,1,1,0)]\n"
        "_FORMDEL(\"g\")[_FORMEXP(\"g\",1,1,1)]_FORMDEL(\"g\")_FORMITEM(\"g\",1,1,1,\"c\",0)einde");
    const QString nietGedefinieerd = u"Fout - t.ksj [4]: Dialoog %1 niet gedefinieerd\n"_s;
    // Deleting g takes its boxes along: the later _FORMITEM no longer finds g_1_1_1. The word
    // "einde" shows that the run goes on after these faults.
    EXPECT_EQ(uit, u"[1][3][3]\n["_s + OnjuisteAanroep.arg(4) + u"]"_s + nietGedefinieerd.arg(u"g"_s)
                       + nietGedefinieerd.arg(u"g_1_1_1"_s) + u"einde"_s);
    EXPECT_EQ(run.vensters.formulieren, (QStringList{u"f"_s, u"g"_s}));
}

TEST(ClsSjabloonParserFormulieren, ItemsTakeTheValuesOfTheirBoxKindAndFaultsAreReported)
{
    Formulierrun run;
    // The width "breed" is no number and is reported, yet f is defined, as the warning at the
    // second _FORMDEF shows. The box at 1,1 stays a check box, so an item with the text "x" for
    // its number is refused there, while the edit box takes "tekst".
    const QString uit = run.draai(
        "_FORMDEF(\"f\",\"t\",\"breed\")_FORMDEF(\"f\")_FORMTAB(\"f\",\"\",2,2)\n"
        "_FORMBOX(\"f\",1,1,1,_DIALCHECK)_FORMBOX(\"f\",1,1,1,_DIALRADIO)_FORMBOX(\"f\",1,2,2,_DIALEDIT)\n"
        "_FORMITEM(\"f\",1,1,1,\"a\",1,0,20)_FORMITEM(\"f\",1,1,1,\"b\",\"x\",7)_FORMITEM(\"f\",1,2,2,\"c\",\"tekst\",0)\n"
        "_FORMITEM(\"f\",1,1,2,\"d\",0)[_FORMEXP(\"f\",1,2,1)][_FORMEXP(\"f\",1,1,1,-1)][_FORMEXP(\"f\",1,2,2)]\n");
    EXPECT_EQ(uit, u"Fout - t.ksj [1]: Dialoogaanroep (FORMDEF) met onjuiste of geen parameters\n"
                   u"Waarschuwing - t.ksj [1]: Tabbladdialoogset f is al gedefinieerd in bestand t.ksj op regel 1\n"
                   u"Waarschuwing - t.ksj [2]: Dialoogset f_1_1_1 is al gedefinieerd in bestand t.ksj op regel 2\n"
                   u"Fout - t.ksj [3]: Dialoogaanroep (FORMITEM) met onjuiste of geen parameters\n"
                   u"Fout - t.ksj [4]: Dialoog f_1_1_2 niet gedefinieerd\n"
                   u"["_s + OnjuisteAanroep.arg(4) + u"][1][Fout - t.ksj [4]: Dialoog f_1_2_2: Geen index opgegeven\n]\n"_s);
    // Five messages begin with Fout; the two warnings are not counted.
    EXPECT_EQ(run.map.parser.AantalFouten(), 5);
}
