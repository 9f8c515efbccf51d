/*
 * Holds a criterion as a chain of four vocabulary entries (subject, field, condition, value), in
 * which the valueType of one entry is the number of the list that the next is taken from. A choice
 * in a combo box replaces its own link and resets the later ones to the first entry of their
 * lists, although a new field may keep the condition. UpdateControls then derives from the chain
 * which controls show and whether the OK control is enabled. LoadCriterion builds the chain from
 * the ids in a ClsConditie; ReadCriterion turns the chain and the typed text back into one.
 */
#include "ui/groups/TCmpSelectie.h"

#include "dates/ClsDatum.h"
#include "dates/ClsTijd.h"
#include "selection/ClsSelectieVocabulaire.h"
#include "ui/base/ClsFormulierbouwer.h"
#include "ui/base/ClsVertaaltabel.h"
#include "util/Nskestrum.h"
#include "util/Vertaal.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

const ClsSelectieVocabulaire& V()
{
    return ClsSelectieVocabulaire::Instance();
}

bool isDatumveld(int32_t id)
{
    // Fields whose number is handled as a ClsDatum: LoadCriterion shows it as a short date and
    // ReadCriterion parses the text into one. A date field left out of this list would have its
    // text read by geheelGetal, as a plain whole number.
    static const int32_t velden[] = {-1000, -997, 35, 2, 114, 17, 89, 283, 274, 291, 299, 131, 75, 9, -976, -962, 141, 142};
    return std::find(std::begin(velden), std::end(velden), id) != std::end(velden);
}

bool isTijdveld(int32_t id) { return id == 39 || id == 78; }
bool isFeitaantal(int32_t id) { return id >= -996 && id <= -986; }

bool isZoekoperator(int32_t id)
{
    // The ranges border on those of isVergelijking and leave a gap: -1992 is a comparison, -1991 a
    // search, and -1982 is neither.
    return id == -1991 || (id >= -1986 && id <= -1983) || (id >= -1981 && id <= -1979);
}

bool isVergelijking(int32_t id) { return id >= -1997 && id <= -1992; }

// The whole number of a text as the conversion of the window library reads it, hexadecimal
// forms included; otherwise its message.
int32_t geheelGetal(const QString& tekst)
{
    // "$1F" and "0x1F" both give 31, as does "31". An empty text, or a prefix without digits,
    // leaves goed false and ends in the exception.
    const QString t = tekst.trimmed();
    bool goed = false;
    qint64 waarde = 0;
    if (t.startsWith(u'$'))
        waarde = t.mid(1).toLongLong(&goed, 16);
    else if (t.startsWith(u"0x"_s, Qt::CaseInsensitive))
        waarde = t.mid(2).toLongLong(&goed, 16);
    else
        waarde = t.toLongLong(&goed, 10);
    // Signed and unsigned 32-bit values are both accepted. 4294967295 comes back as -1, and the
    // cast to uint32_t in ReadCriterion restores it.
    if (!goed || waarde < INT32_MIN || waarde > UINT32_MAX)
        throw ClsCriteriumFout((u"'"_s + tekst + u"' "_s + Vertaal(u"is geen geldig geheel getal"_s)).toStdString());
    return int32_t(waarde);
}

} // namespace

TCmpSelectie::TCmpSelectie(QWidget* eigenaar, QWidget* okControl) : QWidget(eigenaar), m_ok(okControl)
{
    setObjectName(u"CmpSelectie"_s);
    CmbParent = new QComboBox(this);
    CmbParent->setObjectName(u"CmbParent"_s);
    CmbToken = new QComboBox(this);
    CmbToken->setObjectName(u"CmbToken"_s);
    CmbConditie = new QComboBox(this);
    CmbConditie->setObjectName(u"CmbConditie"_s);
    TxtWaarde = new QLineEdit(this);
    TxtWaarde->setObjectName(u"TxtWaarde"_s);
    TxtWaarde->setMaxLength(63);
    ChkCase = new QCheckBox(u"Hoofdlettergevoelig"_s, this);
    ChkCase->setObjectName(u"ChkCase"_s);
    ChkWord = new QCheckBox(u"Hele woorden"_s, this);
    ChkWord->setObjectName(u"ChkWord"_s);
    ChkCombineer = new QCheckBox(u"Gezamenlijk criterium binnen hetzelfde onderwerp"_s, this);
    ChkCombineer->setObjectName(u"ChkCombineer"_s);
    {
        ClsFormulierbouwer b(this, ClsFormulierbouwer::Marges{0, 0, 0, 0, 0, 6});
        for (QWidget* w : {static_cast<QWidget*>(CmbParent), static_cast<QWidget*>(CmbToken),
                           static_cast<QWidget*>(CmbConditie), static_cast<QWidget*>(TxtWaarde)})
            b.breedRij({w}, 0);
        b.afstand(10);
        for (QCheckBox* c : {ChkCase, ChkWord, ChkCombineer})
            b.voeg(c, 8);
    }
    m_criterion.reset();
    if (m_ok != nullptr)
        m_ok->setEnabled(false);
    if (const QStringList* onderwerpen = V().FieldsOfGroup(3))
        CmbParent->addItems(*onderwerpen);
    // Adding items to an empty combo box selects the first one. With -1 no subject is chosen, so
    // the chain stays empty and OK stays disabled until the user picks one.
    CmbParent->setCurrentIndex(-1);
    for (QCheckBox* c : {ChkCase, ChkWord, ChkCombineer})
        c->setVisible(false);
    // The signal activated comes only from the user, so the setCurrentIndex calls in vul and
    // LoadCriterion do not start these handlers. textChanged also follows clear and setText, which
    // is why the value field needs the m_vullen check.
    connect(CmbParent, &QComboBox::activated, this, [this] { CmbParentChange(); });
    connect(CmbToken, &QComboBox::activated, this, [this] { CmbTokenChange(); });
    connect(CmbConditie, &QComboBox::activated, this, [this] { CmbConditieChange(); });
    connect(TxtWaarde, &QLineEdit::textChanged, this, [this] {
        if (!m_vullen)
            UpdateControls();
    });
}

void TCmpSelectie::vul(QComboBox* combo, int32_t lijst, const QString& keuze)
{
    combo->clear();
    if (const QStringList* captions = V().FieldsOfGroup(lijst))
        combo->addItems(*captions);
    // A negative index becomes 0, so a list that has lines always shows one of them as chosen.
    combo->setCurrentIndex(std::max(0, V().IndexOf(lijst, keuze)));
}

void TCmpSelectie::CmbParentChange()
{
    if (CmbParent->currentIndex() < 0)
        return;
    // While m_vullen is set, clearing the text does not run UpdateControls on a chain that is only
    // half replaced.
    m_vullen = true;
    TxtWaarde->clear();
    SubjectEntry = V().EntryAt(3, CmbParent->currentIndex());
    FieldEntry = V().EntryAt(SubjectEntry->valueType, 0);
    ConditionEntry = V().EntryAt(FieldEntry->valueType, 0);
    ValueEntry = V().EntryAt(ConditionEntry->valueType, 0);
    vul(CmbToken, SubjectEntry->valueType, FieldEntry->caption);
    vul(CmbConditie, FieldEntry->valueType, ConditionEntry->caption);
    m_vullen = false;
    UpdateControls();
}

void TCmpSelectie::CmbTokenChange()
{
    if (!FieldEntry || CmbToken->currentIndex() < 0)
        return;
    FieldEntry = V().EntryAt(FieldEntry->kind, CmbToken->currentIndex());
    // The kind of an entry is the list it stands in. When the new field draws its conditions from
    // the same list, as two text fields with list 15 do, the chosen condition and the typed text
    // stay; otherwise both start afresh.
    if (FieldEntry->valueType != ConditionEntry->kind) {
        m_vullen = true;
        TxtWaarde->clear();
        ConditionEntry = V().EntryAt(FieldEntry->valueType, 0);
        ValueEntry = V().EntryAt(ConditionEntry->valueType, 0);
        vul(CmbConditie, FieldEntry->valueType, ConditionEntry->caption);
        m_vullen = false;
    }
    UpdateControls();
}

void TCmpSelectie::CmbConditieChange()
{
    if (!ConditionEntry || CmbConditie->currentIndex() < 0)
        return;
    ConditionEntry = V().EntryAt(ConditionEntry->kind, CmbConditie->currentIndex());
    // The typed text is kept, even if the new condition hides the field, so it is there again when
    // the user goes back.
    ValueEntry = V().EntryAt(ConditionEntry->valueType, 0);
    UpdateControls();
}

bool TCmpSelectie::combineerZichtbaar() const
{
    if (!SubjectEntry || !FieldEntry)
        return false;
    const int32_t veld = FieldEntry->id;
    // Each subject listed here has one field that cannot be joined with other criteria. Subject
    // 168 shows the box for every field except -994; a subject without a case never shows it.
    switch (SubjectEntry->id) {
    case 86: return veld != 88;
    case 130: case 289: case 134: case 277: case 278: case 164: case 127: return veld != 149;
    case 20: return veld != -975;
    case 168: return veld != -994;
    case 165: return veld != -996;
    case 173: return veld != -989;
    case 174: return veld != -988;
    case 170: return veld != -992;
    case 172: return veld != -990;
    case 171: return veld != -991;
    case 166: return veld != -995;
    case 169: return veld != -993;
    case 176: return veld != -986;
    default: return false;
    }
}

void TCmpSelectie::UpdateControls()
{
    const int32_t soort = ValueEntry ? ValueEntry->kind : 0;
    // Value kinds 1 and 2 need no typed text, so the choice alone completes the criterion. Without
    // a ValueEntry, soort is 0: the text field shows, but OK stays disabled whatever it holds.
    if (m_ok != nullptr)
        m_ok->setEnabled(ValueEntry && (soort == 1 || soort == 2 || !TxtWaarde->text().isEmpty()));
    TxtWaarde->setVisible(soort != 1 && soort != 2);
    ChkCase->setVisible(false);
    ChkWord->setVisible(false);
    ChkCombineer->setVisible(combineerZichtbaar());
    // List 15 holds the conditions on text. Its comparisons offer only the case option, its search
    // operators also whole words, and its other conditions neither.
    if (ConditionEntry && ConditionEntry->kind == 15) {
        if (isVergelijking(ConditionEntry->id)) {
            ChkCase->setVisible(true);
        } else if (isZoekoperator(ConditionEntry->id)) {
            ChkCase->setVisible(true);
            ChkWord->setVisible(true);
        }
    }
}

void TCmpSelectie::LoadCriterion(const ClsConditie& c)
{
    m_vullen = true;
    TxtWaarde->clear();
    ChkCase->setChecked(c.Hoofdlettergevoelig());
    ChkWord->setChecked(c.HeelWoord());
    ChkCombineer->setChecked(c.Combineer());
    SubjectEntry = V().EntryById(c.Rubriek);
    FieldEntry = V().EntryByKindAndId(SubjectEntry->valueType, c.Veld);
    // Without an operator the condition is itself a value from a list, so its entry id is worked
    // out from the field and the stored number. ReadCriterion goes the opposite way through
    // ValueOfEntryId.
    if (c.Operator() == ClsConditie::GeenOperator)
        ConditionEntry = V().EntryByKindAndId(
            FieldEntry->valueType, ClsSelectieVocabulaire::EntryIdOfValue(c.Veld, int32_t(c.TweedeWaarde)));
    else
        ConditionEntry = V().EntryByKindAndId(FieldEntry->valueType, c.Operator());
    ValueEntry = V().EntryAt(ConditionEntry->valueType, 0);
    // A stored text goes before the number, because a search on a date field is kept as text and
    // must not be shown as a date. Other numbers are shown signed: 4294967295 appears as -1, which
    // geheelGetal reads back to the same bits.
    if (!c.Waarde().isEmpty())
        TxtWaarde->setText(c.Waarde());
    else if (isDatumveld(FieldEntry->id))
        TxtWaarde->setText(ClsDatum(c.TweedeWaarde, true).AlsKorteTekst());
    else if (isTijdveld(FieldEntry->id))
        TxtWaarde->setText(ClsTijd(c.TweedeWaarde).Tekst(1));
    else if (FieldEntry->id != -983)
        TxtWaarde->setText(QString::number(int32_t(c.TweedeWaarde)));
    CmbParent->setCurrentIndex(V().IndexOf(3, SubjectEntry->caption));
    vul(CmbToken, SubjectEntry->valueType, FieldEntry->caption);
    vul(CmbConditie, FieldEntry->valueType, ConditionEntry->caption);
    m_vullen = false;
    m_criterion = c;
    UpdateControls();
}

ClsConditie TCmpSelectie::ReadCriterion()
{
    if (!SubjectEntry || !FieldEntry || !ConditionEntry || !ValueEntry)
        throw ClsCriteriumFout("Geen criterium gekozen");
    // isVisible is true only when the parents are shown too, so the options count only while the
    // editor is on screen. The test keeps out a tick left in a box that the present condition
    // hides.
    const bool hoofdletters = ChkCase->isVisible() && ChkCase->isChecked();
    const bool woord = ChkWord->isVisible() && ChkWord->isChecked();
    const int32_t combineer = ChkCombineer->isVisible() && ChkCombineer->isChecked() ? 1 : 0;
    const int32_t rubriek = SubjectEntry->id;
    const int32_t veld = FieldEntry->id;
    const auto op = int16_t(ConditionEntry->id);
    const QString tekst = TxtWaarde->text();
    // Filled as a local object because geheelGetal can throw; m_criterion is replaced only after
    // the conversion.
    ClsConditie c;
    // The chosen condition is the value. For field 593 its entry id is stored as it is; for other
    // fields it is first converted to the value that belongs to it.
    if (ValueEntry->kind == 2) {
        const int32_t code = veld == 593 ? ConditionEntry->id : ClsSelectieVocabulaire::ValueOfEntryId(ConditionEntry->id);
        c.ZetGetal(rubriek, veld, ClsConditie::GeenOperator, uint32_t(code), combineer);
    } else if (FieldEntry->valueType == 15) {
        c.ZetTekst(rubriek, veld, op, tekst, hoofdletters, woord, combineer);
    } else if (isDatumveld(veld)) {
        // A search operator looks for a piece of text, so what was typed is stored unparsed.
        // Fields 141 and 142 are converted to a date even then.
        if (veld != 141 && veld != 142 && isZoekoperator(op)) {
            c.ZetTekst(rubriek, veld, op, tekst, false, false, combineer);
        } else {
            ClsDatum datum;
            datum.UitTekst(tekst, true);
            c.ZetGetal(rubriek, veld, op, datum.waarde(), combineer);
        }
    } else if (isTijdveld(veld)) {
        ClsTijd tijd(0);
        tijd.LeesTekst(tekst);
        c.ZetWaarde(rubriek, veld, op, tijd.waarde(), false, true, 0);
    } else if (isFeitaantal(veld)) {
        c.ZetWaarde(rubriek, veld, op, uint32_t(geheelGetal(tekst)), false, true, 0);
    } else {
        c.ZetGetal(rubriek, veld, op, uint32_t(geheelGetal(tekst)), combineer);
    }
    m_criterion = c;
    return m_criterion;
}
