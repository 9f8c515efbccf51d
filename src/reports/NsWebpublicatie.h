#pragma once
// The report wizard's web publication: the user's choices turned into a report template.
// The template is the wizard files of the program's template folder ("Wizard/sj1.dat" to
// "sj8.dat") in a fixed order, each between the lines that name the page it makes, with
// every wizard identifier replaced by the choice it stands for. Nothing here shows a window;
// the wizard shows the messages of the outcome.

#include <QString>
#include <QStringList>

#include <cstdint>

// The wizard's choices. Colours are colour values with red in the low byte, green in the
// second and blue in the third.
struct WizardKeuzes {
    QString map;                 // the website's folder as typed
    bool mapMaken = true;        // "Maak de map aan indien nodig"
    QString naam;                // the report's name
    int32_t bereik = 1;          // 1 the whole file, 2 a part of it, 3 the current person
    bool voorgeslacht = false;
    bool nageslacht = true;
    bool mannen = false;
    bool vrouwen = false;        // neither: both lines
    bool achternaamindex = false;
    bool beginletters = false;
    QString letters = QStringLiteral("1");
    QString lettertype = QStringLiteral("Tahoma");
    int32_t lettergrootte = 10;
    uint32_t kleurTekst = 0x000000;
    uint32_t kleurLink = 0xFF0000;
    uint32_t kleurBezocht = 0x990000;
    uint32_t kleurMuisOver = 0x0000FF;
    uint32_t kleurAchtergrond = 0xCCFFFF;
    uint32_t kleurBlad = 0x99FFFF;
};

namespace NsWebpublicatie {

// Red to bits 16-23, green stays, blue to bits 0-7; the fourth byte goes.
uint32_t KleurNaarRgb(uint32_t kleur);
// "#RRGGBB" in upper case.
QString Kleurtekst(uint32_t kleur);
// What _WIZBEREIK stands for.
QString Bereiktekst(const WizardKeuzes& keuzes);
// The replacement of identifier nummer (0 to 13).
QString Vervanging(int32_t nummer, const WizardKeuzes& keuzes);

// Copies the characters before the next word of bron (from pos) to tekst and gives the word
// (any length), pos behind it; empty at the end.
QString VolgendWoord(QString& tekst, const QString& bron, qsizetype& pos);

// Appends one section. false with the message in fout when the wizard file is missing or
// holds no text; a file the text reader refuses raises std::runtime_error.
bool VoegWizardbestandToe(QString& tekst, const QString& extensie, const QString& bestandsnaam,
                          const QString& schrijfmodus, const QString& wizardbestand, const QString& wizardmap,
                          const WizardKeuzes& keuzes, QString& fout);

// The refusal of a report name (empty when it may be used): blank, a separator, "..", a
// control character.
QString Naamfout(const QString& naam);
// The refusal of a website folder (empty when it may be used): a ".." component, a double
// quote, or an absolute folder outside the report output folder (rapportmap ends in "/").
QString Mapfout(const QString& map, const QString& rapportmap);
// The plug-in folder and the name with its extension set to ".ksj".
QString Sjabloonpad(const QString& pluginmap, const QString& naam);

// The folder as the template's folder block names it, after an empty folder became the
// wizard folder and a final "/" was added (keuzes.map then holds that).
QString RelatieveMap(WizardKeuzes& keuzes, const QString& rapportmap);

struct Uitkomst {
    bool geslaagd = false;
    QStringList fouten;   // the messages to show as errors, in order
    QString sjabloonpad;
};

// The whole template text; false (with the messages) at the first section that fails.
bool MaakSjabloontekst(WizardKeuzes& keuzes, const QString& wizardmap, const QString& rapportmap, QString& tekst,
                       QStringList& fouten);

// The generation: the plug-in folder made, the template written under a temporary name
// and renamed on success; after a failed section no template of that name remains. Every
// exception of the reader or the writer ends as a message.
Uitkomst GenereerWebpublicatie(WizardKeuzes& keuzes, const QString& pluginmap, const QString& wizardmap,
                               const QString& rapportmap);

// Writes the text as UTF-8 without a byte-order mark, through a temporary file.
bool BewaarSjabloon(const QString& tekst, const QString& pad, QString* fout = nullptr);

} // namespace NsWebpublicatie
