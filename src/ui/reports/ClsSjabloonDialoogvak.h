#pragma once
// One box of a template dialog: a group box holding the controls of one kind for the items
// of a dialog-item set, and the reading back of the answers. The simple dialog holds one,
// the tabbed dialog one per box; both take their sizes from the font-size setting S
// (scale S / 10, row trunc(scale × 20)).

#include <QGroupBox>
#include <QList>
#include <QString>
#include <cstdint>
#include <vector>

class ClsSjabloonSetDialoogitems;
struct ClsSjabloonDialoogitem;
class QColorDialog;

class ClsSjabloonDialoogvak : public QGroupBox {
    Q_OBJECT
public:
    // Kinds of control.
    static constexpr int32_t Radio = 221, Vink = 222, Invoer = 223, Getal = 224, Memo = 573, Plaatje = 574,
                             Kleur = 575, Meerregelig = 576;

    // samengesteld: a box of the tabbed dialog (all eight kinds, items enabled and indented
    // as they say); otherwise the simple dialog's (the first four, labels above the edits).
    // sjabloonmap: the template's folder, where pictures lie.
    ClsSjabloonDialoogvak(const ClsSjabloonSetDialoogitems& set, bool samengesteld, const QString& sjabloonmap,
                          QWidget* ouder = nullptr);

    // Writes the answers into the items, in item order.
    void LeesAntwoorden(ClsSjabloonSetDialoogitems& set) const;
    bool HeeftControls() const { return !m_controls.isEmpty(); }
    const QList<QWidget*>& Controls() const { return m_controls; }
    // The tabbed dialog's colour dialog, which the colour fields share (none: one of their own).
    void ZetKleurdialoog(QColorDialog* dialoog) { m_kleurdialoog = dialoog; }

    // The sizes the box's layout keeps as minimums: the tops of the items and the box's height.
    struct Maten {
        std::vector<int> toppen;
        int hoogte = 0;
    };
    static Maten Vakmaten(int32_t soort, const std::vector<ClsSjabloonDialoogitem>& items, int S);
    // The start text of a number edit: its number, else the first run of digits in its text.
    static QString BeginGetal(const ClsSjabloonDialoogitem& item);
    // A typed text as a number: decimal with a sign, or hexadecimal after 0x or "$"; 0 otherwise.
    static int32_t TekstAlsGetal(const QString& tekst);
    // Whether a number edit takes the key: a sign only first (and only once), else digits
    // and backspace.
    static bool ToetsToegestaan(const QString& tekst, int cursor, bool selectie, QChar toets, bool backspace);
    // "#RRGGBB" as the colour value 0xBBGGRR; false when the text is no colour.
    static bool KleurUitTekst(const QString& tekst, uint32_t& kleur);
    // A default height for a text area or picture without a number: three rows.
    static int StandaardHoogte(int S);

protected:
    bool eventFilter(QObject* object, QEvent* gebeurtenis) override;

private:
    void kiesKleur(QWidget* veld);

    int32_t m_soort;
    bool m_samengesteld;
    QList<QWidget*> m_controls;
    QColorDialog* m_kleurdialoog = nullptr;
};
