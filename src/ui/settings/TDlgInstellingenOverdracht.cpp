// Both directions of the settings dialog's transfer: one description of which control
// shows which preference serves filling and reading, so that the two cannot disagree.

#include "ui/settings/TDlgInstellingen.h"

#include "dates/ClsDatum.h"
#include "platform/ClsBestandsdiensten.h"
#include "platform/NsWindows1252.h"
#include "settings/Nsinstellingen.h"
#include "util/ClsGebruikersdiensten.h"
#include "util/Nskestrumfolder.h"
#include "util/Vertaal.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QSlider>
#include <QSpinBox>
#include <QTabWidget>
#include <QTreeWidget>

#include <algorithm>
#include <limits>

using namespace Qt::StringLiterals;

namespace {

// Reads a number the way the C library's atoi does, on the text in the 8-bit code page:
// leading white space, an optional sign, then digits up to the first other character; no
// digits give 0. Out of range it stops at the limit.
int32_t soepelGetal(const QString& tekst)
{
    // Converting first decides what counts as the end of the number: a character the code page
    // cannot hold arrives as "?" and stops the digits like any other sign. The offsets below are
    // therefore byte offsets in smal, not positions in tekst.
    const QByteArray smal = NsWindows1252::vanUtf16(tekst);
    qsizetype i = 0;
    // The range from \t to \r covers tab, line feed, vertical tab, form feed and carriage return,
    // the same set that isspace accepts in the C locale.
    while (i < smal.size() && (smal[i] == ' ' || (smal[i] >= '\t' && smal[i] <= '\r')))
        ++i;
    bool negatief = false;
    if (i < smal.size() && (smal[i] == '+' || smal[i] == '-')) {
        negatief = smal[i] == '-';
        ++i;
    }
    // Accumulates in 64 bits, so that the digit that passes the 32-bit limit can still be added
    // without overflow.
    int64_t waarde = 0;
    for (; i < smal.size() && smal[i] >= '0' && smal[i] <= '9'; ++i) {
        waarde = waarde * 10 + (smal[i] - '0');
        // The bound is one above the largest int32_t because 2147483648 is valid behind a minus
        // sign. Once the value is past it, more digits cannot change the result, and stopping
        // keeps the 64-bit sum from overflowing on a very long row of digits.
        if (waarde > int64_t(std::numeric_limits<int32_t>::max()) + 1)
            break;
    }
    if (negatief)
        waarde = -waarde;
    // Brings the value back into range after the sign is applied: "99999999999" leaves the loop at
    // 9999999999 and gives 2147483647, while "-2147483648" passes unchanged.
    return static_cast<int32_t>(std::clamp<int64_t>(waarde, std::numeric_limits<int32_t>::min(),
                                                    std::numeric_limits<int32_t>::max()));
}

// The text as the 8-bit code page gives it back: characters it cannot hold become "?".
QString enkelbyteTekst(const QString& tekst)
{
    // Goes to the code page and back, so the preference gets exactly the characters that an 8-bit
    // text can carry.
    return NsWindows1252::naarUtf16(NsWindows1252::vanUtf16(tekst));
}

// A whole number in decimal, with an optional sign and nothing else.
std::optional<int32_t> strikGetal(const QString& tekst)
{
    bool goed = false;
    const int32_t waarde = tekst.toInt(&goed, 10);
    // toInt itself skips white space around the number, so " 12" would pass with 12; the
    // comparison with the trimmed text refuses it. An empty text and a number outside 32 bits
    // already fail through goed.
    if (!goed || tekst.trimmed() != tekst)
        return std::nullopt;
    return waarde;
}

} // namespace

// Either fills the controls from the values (vullen) or reads the values from the controls.
// Reading keeps the first field that does not hold a valid value.
class TDlgInstellingen::ClsOverdracht {
public:
    // The direction is fixed for the life of the object. One object serves one pass through
    // overdracht(), since a recorded error is not cleared again.
    explicit ClsOverdracht(bool vullen) : m_vullen(vullen) {}

    bool vullen() const { return m_vullen; }
    // Success is derived from the field pointer alone, so fout() has to be given a real widget: an
    // error reported with a null field would still count as good.
    bool goed() const { return m_foutveld == nullptr; }
    QWidget* foutveld() const { return m_foutveld; }
    const QString& melding() const { return m_melding; }

    // Later errors are dropped, so the order of the calls in overdracht() decides which field the
    // user is sent to. Reporting an error does not stop the pass; the caller has to ask goed()
    // before it uses the values that were read.
    void fout(QWidget* veld, const QString& melding)
    {
        if (m_foutveld != nullptr)
            return;
        m_foutveld = veld;
        m_melding = melding;
    }

    // Carries one tick between a button and a bool. Each option of a group has its own bool and
    // its own call, so filling a group takes several calls, and the result has to be right after
    // the last of them.
    void vink(QAbstractButton* knop, bool& waarde)
    {
        if (!m_vullen) {
            waarde = knop->isChecked();
            return;
        }
        // An option of a group: ticking one clears the others, clearing one leaves them. A group in which nothing is ticked
        // stays that way.
        QButtonGroup* groep = knop->group();
        if (groep == nullptr) {
            knop->setChecked(waarde);
            return;
        }
        // An exclusive group refuses to untick its ticked button. Without this, clearing the
        // option that is ticked would have no effect, and the dialog would show a choice that the
        // preferences do not hold.
        groep->setExclusive(false);
        if (waarde) {
            // If two bools of the same group are both true, the one transferred last wins, because
            // its call clears the tick set by the earlier one.
            for (QAbstractButton* ander : groep->buttons())
                ander->setChecked(ander == knop);
        } else {
            // Touches this button alone, so that a tick set by an earlier call for another option
            // of the group survives.
            knop->setChecked(false);
        }
        // From here on the user can again have one option ticked at a time. The group ends up
        // exclusive even if it was not so before the call.
        groep->setExclusive(true);
    }

    // The entry index; a list without a selection keeps the value.
    void index(QComboBox* lijst, int32_t& waarde)
    {
        // A stored value outside the list shows as no selection, and reading then leaves it alone:
        // 7 in a list of three entries gives index -1 and is still 7 after saving.
        if (m_vullen)
            lijst->setCurrentIndex(waarde >= 0 && waarde < lijst->count() ? waarde : -1);
        else if (lijst->currentIndex() >= 0)
            waarde = lijst->currentIndex();
    }

    void tekst(QLineEdit* veld, QString& waarde)
    {
        if (m_vullen)
            veld->setText(waarde);
        else
            waarde = veld->text();
    }

    // Filling shows the value as it is; the narrowing to the code page happens on reading. A typed
    // character that does not fit is thus stored as "?", while the field itself keeps what was
    // typed.
    void enkelbyte(QLineEdit* veld, QString& waarde)
    {
        if (m_vullen)
            veld->setText(waarde);
        else
            waarde = enkelbyteTekst(veld->text());
    }

    // Strict: the field must hold a whole number.
    void decimaal(QLineEdit* veld, int32_t& waarde)
    {
        // Filling writes plain digits with at most a minus sign, the form that strikGetal()
        // accepts, so an untouched field reads back as the same number.
        if (m_vullen) {
            veld->setText(QString::number(waarde));
            return;
        }
        // An empty field would also fail as a number; it is caught first to give it a message of
        // its own. No range is checked here: "-5" is accepted, and a caller that needs a minimum
        // applies it afterwards.
        if (veld->text().isEmpty()) {
            fout(veld, Vertaal(u"Dit veld mag niet leeg zijn."_s));
            return;
        }
        if (const std::optional<int32_t> getal = strikGetal(veld->text()))
            waarde = *getal;
        else
            fout(veld, Vertaal(u"Dit veld moet een geheel getal bevatten."_s));
    }

    // Reports no error: "80 jaar" gives 80, and "abc" or an empty field gives 0. Callers that
    // cannot use 0 or a negative number correct it themselves.
    void soepel(QLineEdit* veld, int32_t& waarde)
    {
        if (m_vullen)
            veld->setText(QString::number(waarde));
        else
            waarde = soepelGetal(veld->text());
    }

    // A packed date, shown as its text; a text that is no date is refused.
    void datum(QLineEdit* veld, int32_t& waarde)
    {
        if (m_vullen) {
            // The preference is a signed field that holds the packed bits of the date. The cast to
            // unsigned here and the one back on reading keep those bits unchanged.
            veld->setText(ClsDatum(static_cast<uint32_t>(waarde), true).AlsTekst(Numeriek, false, true));
            return;
        }
        ClsDatum gelezen;
        gelezen.UitTekst(veld->text(), true);
        // An empty date has two causes. With text in the field it means that the text was not
        // understood, which is an error; with a blank field it is the user's way to have no date,
        // and the value of the empty date is stored.
        if (gelezen.isLeeg() && !veld->text().trimmed().isEmpty())
            fout(veld, Vertaal(u"Geen geldige datum."_s));
        else
            waarde = static_cast<int32_t>(gelezen.waarde());
    }

private:
    bool m_vullen;
    // Null as long as no error was reported. It points to a control of the dialog and is not owned
    // here.
    QWidget* m_foutveld = nullptr;
    QString m_melding;
};

// Runs through the pages in order, in the direction that o holds. Reading changes v in place, so v
// must come in with the current preferences: a list without a selection or a refused field leaves
// its value as it was. Corrections of a range stand after the helper call that reads the field,
// since before it they would be overwritten.
void TDlgInstellingen::overdracht(ClsOverdracht& o, ClsVoorkeuren& v)
{
    // Page 0.
    {
        auto& s = v.PreferencesMain;
        o.vink(ChkUpdate, s.CheckForUpdates);
        if (o.vullen())
            UpDownLettergrootte->setValue(s.FontSize);
        else
            s.FontSize = UpDownLettergrootte->value();
        o.vink(ChkHint, v.PreferencesScreenMain.ShowHint);
        o.vink(ChkUrl, v.PreferencesScreenMain.MarkUrl);
    }

    // Page 1.
    {
        auto& s = v.PreferencesReport;
        o.vink(ChkKCode, s.PublishCode);
        o.vink(ChkKIndex, s.PublishIndex);
        if (o.vullen()) {
            // The last entry of that exact name; a font that is not installed gives the
            // second one; an empty name leaves the choice made at creation.
            if (!s.Font.isEmpty()) {
                // The loop has no early exit, which is what makes the last of several equal names
                // win.
                int gevonden = -1;
                for (int i = 0; i < CmbFont->count(); ++i) {
                    if (CmbFont->itemText(i) == s.Font)
                        gevonden = i;
                }
                // The std::min covers short lists: with one entry the fallback is index 0, and
                // with an empty list it is -1, no selection.
                CmbFont->setCurrentIndex(gevonden >= 0 ? gevonden : std::min(1, CmbFont->count() - 1));
            }
            // A size that is not in the list gives index -1, which empties the edit text. Setting
            // the text afterwards shows such a size too, so the two lines have to stay in this
            // order.
            CmbFontSize->setCurrentIndex(CmbFontSize->findText(QString::number(s.FontSize)));
            CmbFontSize->setEditText(QString::number(s.FontSize));
        } else {
            // Without a selected entry the font name in the preferences stays as it was.
            if (CmbFont->currentIndex() >= 0)
                s.Font = CmbFont->currentText();
            // An empty size keeps the size it had; a text that is no usable size gives 10.
            const QString grootte = CmbFontSize->currentText().trimmed();
            if (grootte.isEmpty()) {
                if (s.FontSize == 0)
                    s.FontSize = 12;
            } else {
                // The size is a free text, but it raises no error: "14" gives 14, while "0", "73"
                // and "12pt" all give 10. Blanks around the number were already trimmed off.
                const std::optional<int32_t> getal = strikGetal(grootte);
                s.FontSize = getal && *getal >= 1 && *getal <= 72 ? *getal : 10;
            }
        }
        o.vink(ChkRapportZekerheid, s.PublishReliability);
        o.enkelbyte(EdtZeker0, s.ReliabilityText0);
        o.enkelbyte(EdtZeker1, s.ReliabilityText1);
        o.enkelbyte(EdtZeker2, s.ReliabilityText2);
        o.enkelbyte(EdtZeker3, s.ReliabilityText3);
        o.vink(ChkGNumOp, s.NumberingConsecutive);
        o.vink(ChkGNumSub, s.NumberingSub);
        o.vink(ChkGNumRom, s.NumberingRomain);
        o.vink(RadHedenVerleden, s.PresentToPast);
        o.vink(RadVerledenHeden, s.PastToPresent);
        o.vink(ChkKLijnMan, s.LineMale);
        o.vink(ChkKLijnVrouw, s.LineFemale);
        o.vink(ChkKAantal, s.GenerationLimit);
        o.soepel(KGeslachten, s.GenerationAmount);
        // When filling, the tick was set just above, so the amount field follows the state now
        // shown. When reading, the number is forced into 1 to 99: an unreadable text came in as 0
        // and becomes 1, and 150 becomes 99.
        if (o.vullen())
            KGeslachten->setEnabled(ChkKAantal->isChecked());
        else
            s.GenerationAmount = std::clamp(s.GenerationAmount, 1, 99);
        o.vink(ChkGendex, s.Gendex);
        o.index(CmbIECompatibilityMode, s.IECompatibilityMode);
    }

    // Page 2. The folders show what the folder services report (the default for an empty
    // setting) and are stored as typed; an empty template field gets its default.
    {
        auto& s = v.PreferencesReportPath;
        if (o.vullen()) {
            // These three texts come from the folder services and not from v, so the services must
            // know the preferences before the fill starts; SettingsToControls() sees to that.
            EdtMapOverzichten->setText(Nskestrumfolder::ReportOutputFolder());
            EdtMapSjablonen->setText(Nskestrumfolder::PluginFolder());
            EdtMapVeiligheidskopie->setText(Nskestrumfolder::BackupFolder());
        } else {
            // What the field shows is what gets stored, so a default shown for an empty setting is
            // saved as an explicit folder. The backup folder belongs to the preferences of page 10
            // but is read here, with the other folders.
            s.Report = EdtMapOverzichten->text();
            s.ReportAndPlugin = EdtMapSjablonen->text();
            v.PreferencesBackup.BackupFolder = EdtMapVeiligheidskopie->text();
            // File names are appended directly to the folder, so the folder texts have to end in a
            // separator.
            const std::initializer_list<std::pair<QLineEdit*, QString>> sjablonen{
                {edtSjabloonVG, Nskestrumfolder::ReportFolder() + u"Kwartierstaat.ksj"_s},
                {edtSjabloonPersoon, Nskestrumfolder::ReportFolder() + u"Persoonskaart.ksj"_s},
                {edtSjabloonNG, Nskestrumfolder::ReportFolder() + u"Parenteel.ksj"_s},
                {edtSjabloonGrafischVG, Nskestrumfolder::GraphicReportFolder() + u"Kwartierstaat (Grafisch).ksj"_s},
                {edtSjabloonGrafischNG, Nskestrumfolder::GraphicReportFolder() + u"Parenteel (Grafisch).ksj"_s}};
            // The default goes into the field itself and not into the preference. The o.tekst()
            // calls below then pick it up, so this loop has to run before them. The fields are
            // changed even when the pass later turns out to hold an error.
            for (const auto& [veld, standaard] : sjablonen) {
                if (veld->text().isEmpty())
                    veld->setText(standaard);
            }
        }
        o.tekst(edtSjabloonVG, s.TextAncestor);
        o.tekst(edtSjabloonPersoon, s.TextTreeRoot);
        o.tekst(edtSjabloonNG, s.TextDecendant);
        o.tekst(edtSjabloonGrafischVG, s.GraphicAncestor);
        o.tekst(edtSjabloonGrafischNG, s.GraphicDecendant);
    }

    // Page 3.
    {
        auto& s = v.PreferencesReportGraphic;
        o.decimaal(EdtGrafischBreed, s.ImageWidth);
        o.vink(ChkGeslachtsaanduiding, s.PublishGender);
        o.vink(ChkGeregistreerdeVoorouders, s.PublishRegisteredAncestors);
        o.decimaal(EdtGrafischVoorgeslacht, s.AncestorsGenerations);
        o.vink(PREFDATA, s.PublishDescendantDateAndPlace);
        o.vink(PREFDESCCOLL, s.DescendantCollapse);
        o.decimaal(EdtGrafischNageslacht, s.DescendantGenerations);
        o.vink(ChkKwartierherhaling, s.PublishPedigreeRepeat);
        o.vink(ChkKwartiernummer, s.PublishPedigreeNumber);
        // Smaller generation counts are raised to 2: 0, 1 and -4 all become 2. This changes the
        // value read and not the text in the field.
        if (!o.vullen()) {
            s.AncestorsGenerations = std::max(s.AncestorsGenerations, 2);
            s.DescendantGenerations = std::max(s.DescendantGenerations, 2);
        }
    }

    // Page 4.
    {
        auto& s = v.PreferencesReportText;
        o.vink(ChkKFoto, s.PublishImage);
        o.vink(ChkFotoSingle, s.PublishSingleImage);
        o.vink(ChkPREFPHOTPART, s.PublishImagePartner);
        o.vink(ChkKKinderen, s.PublishChildren);
        o.vink(ChkKBron, s.PublishSource);
        o.vink(ChkKGetuigen, s.PublishWitness);
        o.vink(ChkLeeftijdsoverzicht, s.PublishAgeSummary);
        o.vink(chkSecret, s.PublishSecretText);
        o.vink(ChkKNotPersoon, s.PublishNotePerson);
        o.vink(ChkKNotGeboorte, s.PublishNoteBirth);
        o.vink(ChkKNotHuwelijk, s.PublishNoteMarriage);
        o.vink(ChkKNotOverlijden, s.PublishNoteDeath);
        o.vink(ChkNotDiversen, s.PublishNotePublish);
        o.vink(ChkKAdres, s.PublishAddress);
        o.vink(ChkKBeroep, s.PublishOccupation);
        o.vink(ChkFunctie, s.PublishFunction);
        o.vink(ChkHeerlijkheid, s.PublishLordship);
        o.vink(ChkOnderscheiding, s.PublishDecoration);
        o.vink(ChkOpleiding, s.PublishEducation);
        o.vink(ChkPredikaat, s.PublishPredicate);
        o.vink(ChkReligie, s.PublishReligion);
        o.vink(ChkTitel, s.PublishTitle);
        o.vink(ChkVermelding, s.PublishMention);
        o.vink(ChkKOverig, s.PublishAdditional);
        o.vink(chkOvl, s.CheckDeath);
        o.soepel(edtOvlLeeftijd, s.CheckDeathAge);
        o.tekst(edtOvlTekst, s.CheckDeathText);
        o.vink(RadGeneratie, s.DescendentsGeneration);
        o.vink(RadTak, s.DescendentsBranch);
        o.vink(ChkDateDayName, s.NameOfDay);
        o.vink(ChkDateMonthName, s.NameOfMonth);
        // The picture sizes are not filled with o.decimaal(), because a stored 0 has to show as
        // 10. Only the field gets that 10; the preference changes when the dialog is read.
        if (o.vullen()) {
            EdtFotoBreedte->setText(QString::number(s.ImageWidth == 0 ? 10 : s.ImageWidth));
            EdtFotoHoogte->setText(QString::number(s.ImageHeight == 0 ? 10 : s.ImageHeight));
            zetAfhankelijkTekst();
        } else {
            o.decimaal(EdtFotoBreedte, s.ImageWidth);
            o.decimaal(EdtFotoHoogte, s.ImageHeight);
            // A size of zero or less becomes 10, in line with what filling shows for 0. After a
            // refused text this works on the old value, and the whole result is dropped later.
            if (s.ImageWidth <= 0)
                s.ImageWidth = 10;
            if (s.ImageHeight <= 0)
                s.ImageHeight = 10;
            // The age was read leniently, so a text such as "-5" arrives here as -5 and becomes 0.
            s.CheckDeathAge = std::max(s.CheckDeathAge, 0);
        }
        o.vink(ChkTekstKwartierherhaling, s.PedigreeRepeat);
    }

    // Page 5.
    {
        auto& s = v.PreferencesScreen;
        o.vink(chkLijst, s.ColorIncludeLists);
        o.vink(ChkAanduidingNotitieTab, s.ShowTabNote);
        o.vink(ChkAanduidingBestandTab, s.ShowTabFile);
        o.vink(ChkAanduidingFeitenTab, s.ShowTabFact);
        o.vink(ChkAanduidingTodoTab, s.ShowTabTodo);
        o.vink(ChkAanduidingNotitieLijst, s.ShowListNote);
        o.vink(ChkAanduidingBestandLijst, s.ShowListFile);
        o.vink(ChkAanduidingFeitenLijst, s.ShowListFact);
        o.vink(ChkAanduidingTodoLijst, s.ShowListTodo);
        o.vink(ChkAanduidingNotitiePersoon, s.ShowPersonNote);
        o.vink(ChkAanduidingBestandPersoon, s.ShowPersonFile);
        o.vink(ChkAanduidingFeitenPersoon, s.ShowPersonFact);
        o.vink(ChkAanduidingTodoPersoon, s.ShowPersonTodo);

        auto& g = v.PreferencesReportGraphic;
        // The position in this array is the index into Werkkleuren and the number handed to
        // kleurKnop(), so a changed order would swap colours between buttons. The list must have
        // as many entries as AantalWerkkleuren: missing ones would be null pointers, which the
        // loop dereferences. The graphic report's colours for male, female and unknown are part of
        // the same row.
        const std::array<int32_t*, AantalWerkkleuren> kleuren{
            &s.ColorStandard, &s.ColorAncestors, &s.ColorTreeRoot, &s.ColorDescendants, &g.ColorMale,
            &g.ColorFemale,   &g.ColorUnknown,   &s.ColorSelection, &s.ColorFrame,      &s.ColorSecondary,
            &s.ColorPrimary};
        // The colours have no control to read from; Werkkleuren holds the dialog's working values.
        // It must have been filled before it is read, or the preferences would receive whatever it
        // contains.
        for (size_t i = 0; i < kleuren.size(); ++i) {
            if (o.vullen()) {
                Werkkleuren[i] = *kleuren[i];
                kleurKnop(static_cast<int>(i));
            } else {
                *kleuren[i] = Werkkleuren[i];
            }
        }
    }

    // Page 6.
    {
        auto& s = v.PreferencesScreenMain;
        o.vink(ChkDtbVast, s.ShowBaptismAndBurialDate);
        o.vink(ChkZekerheid, s.ShowReliability);
        o.vink(ChkGeslacht, s.ShowGender);
        o.vink(ChkVisLeeftijd, s.ChronologyVisible);
        o.vink(ChkAutoTab, s.AutomaticTab);
        o.vink(ChkVerwantGraad, s.ShowRelationshipWithoutDescription);
        o.vink(ChkVisMateriaal, s.ShowImages);
        o.vink(ChkVisNotitie, s.ShowNote);
        o.vink(ChkVisPersonenlijst, s.ShowPersons);
        o.vink(ChkVisThumbnail, s.ShowThumbnail);
        o.vink(ChkTabKopteksten, s.TabHeadingOneLine);
    }

    // Page 7.
    o.datum(GeboorteNa, v.PreferencesScreenCalendar.BornAfter);
    o.datum(OverlijdenNa, v.PreferencesScreenCalendar.DiedAfter);

    // Page 8.
    {
        auto& s = v.PreferencesPrivacy;
        o.vink(chkPrivacy, s.Active);
        o.decimaal(edtPrivacyOverlijden, s.YearsAfterDeath);
        o.decimaal(edtPrivacyRelatie, s.YearsAfterRelation);
        o.decimaal(edtPrivacyGeboorte, s.YearsAfterBirth);
        o.vink(chkPrivacyNiets, s.PublishNothing);
        o.vink(chkPrivacyAanduiding, s.PublishText);
        o.tekst(edtAanduiding, s.TextToPublish);
        o.vink(chkPrivacyNaam, s.PublishName);
        o.vink(chkPrivacyNaamEnGeboortedatum, s.PublishNameBirth);
        // Sets the state at opening: the replacement text can be edited only if the preferences
        // say that it is published.
        if (o.vullen())
            edtAanduiding->setEnabled(s.PublishText);
    }

    // Page 9. Version 7.0 knows only UTF-8.
    {
        auto& s = v.PreferencesGedcom;
        // The version goes first, because the choice of character sets below depends on it in both
        // directions.
        o.index(CmbGedcomVersie, s.ExportVersion);
        if (o.vullen()) {
            // Builds the list for the version now shown and is handed the stored set. The index is
            // -1 if the stored version is not in the list.
            vulKaraktersets(CmbGedcomVersie->currentIndex(), s.CharacterSet);
            ChkGedcomGetuigen->setText(Vertaal(s.ExportVersion == 2 ? u"Betrokkenen"_s : u"Getuigen"_s));
        } else if (s.ExportVersion == 2) {
            // Index 2 in the version list is 7.0. The value is set without looking at the
            // character set list, so it holds whatever is selected there.
            s.CharacterSet = 3;
        } else {
            o.index(CmbKarakterset, s.CharacterSet);
        }
        o.vink(ChkGedcomUitbreidingen, s.ExportNonStandardTags);
        o.vink(ChkGedcomBeveiligdeTekst, s.ExportSecretText);
        o.vink(ChkGedcomBeveiligdeTekstZonderMarkering, s.ExportSecretTextWithoutMarks);
        o.vink(ChkGedcomBron, s.ExportSource);
        o.vink(ChkGedcomCode, s.ExportCode);
        o.vink(ChkGedcomGetuigen, s.ExportWitness);
        o.vink(ChkGedcomKinderen, s.ExportChild);
        o.vink(ChkGedcomMateriaal, s.ExportImage);
        o.vink(PREFGEDCPHOTPRIV, s.ImagePublic);
        o.vink(PREFGEDCONEPHOT, s.ImageOne);
        o.vink(PREFGEDCPHOTCOPY, s.ImageCopy);
        o.vink(ChkGedcomNotitieGeboorte, s.ExportNoteBirth);
        o.vink(ChkGedcomNotitieOverlijden, s.ExportNoteDeath);
        o.vink(ChkGedcomNotitiePersoon, s.ExportNotePerson);
        o.vink(ChkGedcomNotitieDiversen, s.ExportNotePublish);
        o.vink(ChkGedcomNotitieRelatie, s.ExportNoteRelation);
        o.vink(ChkGedcomTussenvoegselApart, s.UseSpfx);
        o.vink(ChkGedcomFeitAdres, s.ExportFactAddress);
        o.vink(ChkGedcomFeitBeroep, s.ExportFactOccupation);
        o.vink(ChkGedcomFeitFunctie, s.ExportFactFunction);
        o.vink(ChkGedcomFeitHeerlijkheid, s.ExportFactLordship);
        o.vink(ChkGedcomFeitOnderscheiding, s.ExportFactDecoration);
        o.vink(ChkGedcomFeitOpleiding, s.ExportFactEducation);
        o.vink(ChkGedcomFeitPredikaat, s.ExportFactPredicate);
        o.vink(ChkGedcomFeitReligie, s.ExportFactReligion);
        o.vink(ChkGedcomFeitTitel, s.ExportFactTitle);
        o.vink(ChkGedcomFeitVermelding, s.ExportFactMention);
        o.vink(ChkGedcomFeitOverig, s.ExportFactAdditional);
        if (o.vullen())
            zetAfhankelijkGedcom();
    }

    // Page 10 (its folder is with the others above).
    {
        auto& s = v.PreferencesBackup;
        o.vink(ChkBestandscontrole, s.Reindex);
        o.vink(ChkInclusiefMateriaal, s.Files);
        o.vink(ChkCopyAfsluiten, s.BackupOnExit);
        o.decimaal(EdtCopyMax, s.BackupMaximum);
        // When reading, a maximum of 0 or less becomes 1, so that at least one backup is allowed.
        // The field is enabled by the value of BackupOnExit at the moment of filling.
        if (o.vullen())
            EdtCopyMax->setEnabled(s.BackupOnExit);
        else if (s.BackupMaximum <= 0)
            s.BackupMaximum = 1;
    }

    // Page 11.
    {
        auto& s = v.PreferencesUser;
        o.tekst(edtNaam, s.Name);
        o.tekst(edtStraat, s.Street);
        o.tekst(edtPostcode, s.Zip);
        o.tekst(edtPlaats, s.Place);
        o.tekst(edtProvincie, s.County);
        o.tekst(edtLand, s.Land);
        o.tekst(edtTelefoon, s.Telephone);
        o.tekst(edtFax, s.Fax);
        o.tekst(edtEmail, s.Email);
        o.tekst(edtWeb, s.WWW);
    }

    // Pages 12 and 13; the three hidden values pass through.
    {
        auto& s = v.PreferencesOnlineServices;
        o.vink(chkPrivacyOnline, s.PrivacyFilter);
        o.vink(ChkTabOnlineInformatie, s.UseOnlineServices);
        o.vink(ChkVelta, s.UseMyHeritage);
        auto& m = v.PreferencesOnlineServicesMyHeritage;
        o.index(CmbMatchtype, m.Type);
        o.vink(ChkMatchConfirmed, m.MatchesConfirmed);
        o.vink(ChkMatchPending, m.MatchesPending);
        o.vink(ChkMatchRejected, m.MatchesRejected);
        if (o.vullen())
            TBMinimalmatchconfidence->setValue(m.MinimalConfidence);
        else
            m.MinimalConfidence = TBMinimalmatchconfidence->value();
        o.vink(ChkOffline, m.MyHeritageOffline);
        o.vink(ChkCallMMAPIFromKestrum, m.CallMyHeritageFromKestrum);
        // Unlike o.decimaal(), a text that is no whole number keeps the old code without an error,
        // so this field cannot block the saving of the other settings.
        if (o.vullen())
            MHErrorcode->setText(QString::number(m.MyHeritageError));
        else if (const std::optional<int32_t> code = strikGetal(MHErrorcode->text()))
            m.MyHeritageError = *code;
        if (o.vullen())
            zetAfhankelijkOnline();
    }

    // Page 14.
    o.vink(ChkVisBronnenlijst, v.PreferencesScreenSource.ShowSources);

    // Page 15: transferred in every build.
    {
        auto& s = v.PreferencesTest;
        o.vink(ChkSimuleerProductieversie, s.SimulatieProduction);
        o.vink(ChkSimuleerXP, s.SimulateXP);
        o.vink(ChkMyHeritageMonitor, s.MyHeritageMonitor);
        o.vink(ChkToonRelatieId, s.ShowRelationId);
        // This setting is not part of ClsVoorkeuren. It is filled here, but reading leaves it
        // alone; ControlsToSettings() takes it over once all other values are accepted.
        if (o.vullen()) {
            ChkBestandOCR->setChecked(BestandOpschonenBijCorrupt);
            zetAfhankelijkTest();
        }
    }
}

void TDlgInstellingen::SettingsToControls()
{
    // Setting a control by code sends the same change signals as a user's action. The flag is up
    // during the whole fill, so that a handler can tell the two apart; an early return added below
    // would have to lower it as well.
    VullenBezig = true;
    if (!Nskestrum::BetaBuild) {
        // Deleting the item also takes it out of its tree. Together with the index test below, the
        // null test lets this method run a second time, when node and tab are already gone.
        if (QTreeWidgetItem* test = knoopVanPagina(PaginaTest))
            delete test;
        // removeTab() takes the page out of the tab widget but does not delete it. Its controls
        // keep existing, and overdracht() relies on that, since it also transfers the test page in
        // this case.
        const int index = PageMain->indexOf(TabTest);
        if (index >= 0)
            PageMain->removeTab(index);
    }
    ChkTweedeDienst->hide();
    zetCursors();
    // The correction is made in the live preferences before the copy is taken, so the dialog does
    // not show a font size of 0.
    auto& rapport = Nsinstellingen::PreferencesReport;
    if (rapport.FontSize == 0)
        rapport.FontSize = 12;
    // The folder services must report the folders of these preferences.
    Nsinstellingen::GeefMappenDoor();
    // overdracht() needs a reference it may change, because it serves both directions. Giving it a
    // copy keeps the live preferences out of reach while filling.
    ClsVoorkeuren kopie = Nsinstellingen::Voorkeuren;
    ClsOverdracht vullen(true);
    overdracht(vullen, kopie);
    VullenBezig = false;
}

// Gives a full set of preferences with the dialog's values in it, or nothing after an error that
// has already been shown. The live preferences stay untouched either way. With mappenMaken false
// no folders are made, so the caller gets the values without a change on disk.
std::optional<ClsVoorkeuren> TDlgInstellingen::leesControls(bool mappenMaken)
{
    // Starting from the current preferences keeps the values that have no control in the dialog;
    // starting from an empty set would lose them on saving.
    ClsVoorkeuren nieuw = Nsinstellingen::Voorkeuren;
    ClsOverdracht lezen(false);
    overdracht(lezen, nieuw);
    if (!lezen.goed()) {
        toonFout(lezen.foutveld(), lezen.melding());
        return std::nullopt;
    }
    // Folders come after the check of the fields, so refused input does not leave new folders
    // behind.
    if (mappenMaken && !maakMappen(nieuw))
        return std::nullopt;
    return nieuw;
}

// Makes the three folders in turn and stops at the first that fails; those made before it stay.
// Each entry carries its own field, so that the error can lead the user to the right one.
bool TDlgInstellingen::maakMappen(const ClsVoorkeuren& v)
{
    // An empty field stands for the default folder under the base folder.
    const std::initializer_list<std::tuple<QLineEdit*, QString, const char16_t*>> mappen{
        {EdtMapOverzichten, v.PreferencesReportPath.Report, u"Rapportuitvoer"},
        {EdtMapSjablonen, v.PreferencesReportPath.ReportAndPlugin, u"Invoegtoepassingen"},
        {EdtMapVeiligheidskopie, v.PreferencesBackup.BackupFolder, u"Veiligheidskopieën"}};
    for (const auto& [veld, ingesteld, standaard] : mappen) {
        // The default name is joined directly to the base folder, which therefore has to end in a
        // separator.
        const QString map = ingesteld.isEmpty() ? Nskestrumfolder::BaseFolder() + QString::fromUtf16(standaard)
                                                : ingesteld;
        if (!Bestandsdiensten().maakMap(map)) {
            toonFout(veld, Vertaal(u"Kan de volgende map niet maken: "_s) + map);
            return false;
        }
    }
    return true;
}

void TDlgInstellingen::toonFout(QWidget* veld, const QString& melding)
{
    // Bring the page of the field forward, so that the user sees what to mend.
    for (QWidget* w = veld; w != nullptr; w = w->parentWidget()) {
        const int pagina = PageMain->indexOf(w);
        if (pagina >= 0) {
            kiesPagina(pagina);
            break;
        }
    }
    // Comes after the change of page, because a widget on a hidden page cannot take the focus at
    // once.
    if (veld != nullptr)
        veld->setFocus();
    ShowError(melding);
}

// Takes over all values or none: on false the error has been shown and the live preferences are as
// they were.
bool TDlgInstellingen::ControlsToSettings()
{
    std::optional<ClsVoorkeuren> nieuw = leesControls(true);
    if (!nieuw)
        return false;
    const bool versie7 = nieuw->PreferencesGedcom.ExportVersion == 2;
    // Brings the label in line with the version just read, by the same rule that the fill uses.
    ChkGedcomGetuigen->setText(Vertaal(versie7 ? u"Betrokkenen"_s : u"Getuigen"_s));
    Nsinstellingen::Voorkeuren = *nieuw;
    BestandOpschonenBijCorrupt = ChkBestandOCR->isChecked();
    // Has to follow the assignment above, so that the folder services get the new folders and not
    // the previous ones.
    Nsinstellingen::GeefMappenDoor();
    return true;
}
