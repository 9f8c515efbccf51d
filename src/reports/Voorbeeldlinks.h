#pragma once
// What the report preview does with a navigation: a link command for the program (go to a
// person, compare or overwrite two files), an address for the default browser, a page to
// follow, or a refusal. Decided without widgets from the URL, the page it comes from, the
// first page's folder and the report output folder.
//
// Command links act on files only from a local page under the report output folder and
// only on two files inside that folder. Their two paths are written percent-encoded twice
// with one blank between them (VoorbeeldPadlink), so that blanks and percent signs of a
// path survive the browser's escaping of that blank; the older form of two drive-letter
// paths is still read.

#include <QString>
#include <QUrl>
#include <cstdint>

namespace Voorbeeldlinks {

enum class Actie { Volgen, Weigeren, NaarPersoon, Vergelijken, Overschrijven, OpenInBrowser };

struct Besluit {
    Actie actie = Actie::Weigeren;
    int32_t persoon = 0;
    QString pad1;
    QString pad2;
    QString reden;   // why a navigation was refused, for the log
};

// pagina: the URL of the page the navigation starts from (empty for the first load);
// eersteMap: the folder of the first page shown; uitvoermap: the report output folder;
// hoofdframe: false for a navigation inside a frame.
Besluit Beoordeel(const QUrl& url, const QUrl& pagina, const QString& eersteMap, const QString& uitvoermap,
                  bool hoofdframe = true);

// The person number after "[JUMP]": blanks skipped, one sign, digits up to the first other
// character; no digits give 0.
int32_t LeesPersoonnummer(const QString& tekst);

// The two paths after a command prefix, in either form; false when there are not two.
bool LeesTweePaden(const QString& argument, QString& pad1, QString& pad2);

// The href of a command link ("[BCompare]" or "[Overwrite]") for two paths.
QString VoorbeeldPadlink(const QString& voorvoegsel, const QString& pad1, const QString& pad2);

// Whether the host is the online matching service's (the domain or one below it).
bool IsOnlinedienst(const QUrl& url);

// The save-dialog filter for a shown file's extension (without the dot).
QString Bewaarfilter(const QString& extensie);

} // namespace Voorbeeldlinks
