#pragma once
// The translation table: the program's texts are Dutch, and this table turns them into
// the chosen language and back. It is loaded from the program's translation file of the
// language (".ktr") and the user's own (".utr"); while the language is Dutch it stays
// empty and every lookup returns its input.
//
// Worker threads (the report thread) look texts up while the main thread may load
// another language, so a loaded table is never changed: a load builds a new one and
// swaps it in whole, and a lookup works on the table it took. The direction of a lookup
// is its argument.
//
// File format: lines end at a line feed; the first line may be the header "_LANG(n)";
// lines starting with ":." are comments; blank lines are skipped; an entry is a line with
// exactly four double quotes, "source" and "translation" between the first two and the
// last two. Any other line fails the load.

#include <QList>
#include <QString>
#include <atomic>
#include <cstdint>
#include <memory>

class QObject;

struct Vertaling {
    QString bron;   // the Dutch source text
    QString doel;   // its translation
};

enum class Vertaalrichting { Heen, Terug };

class ClsVertaaltabel {
public:
    // The property that holds a control's Tag: a memo whose Tag is not 0 keeps
    // its text when the window is translated.
    static constexpr const char* TagEigenschap = "Tag";

    ClsVertaaltabel();
    ~ClsVertaaltabel();
    ClsVertaaltabel(const ClsVertaaltabel&) = delete;
    ClsVertaaltabel& operator=(const ClsVertaaltabel&) = delete;

    // Reads both files (a missing one adds nothing). False after a reported failure, and
    // the table is then empty.
    bool Laad(const QString& programmabestand, const QString& gebruikersbestand);
    void Leegmaken();

    // Forward: the translation of a source text; back: the source text of a
    // translation. The text itself when the table has no entry; texts match only when
    // written exactly alike (no trimming, no case folding, "&" counts).
    QString ZoekVertaling(const QString& tekst, Vertaalrichting richting = Vertaalrichting::Heen) const;
    QString VertaalTerug(const QString& tekst) const;

    // Translates the texts of a window, frame or control and of everything on it:
    // captions, hints, items of combo boxes and tree views, memos whose "Tag" property
    // is 0. Windows it owns get their caption and hint only; they translate themselves.
    void VertaalComponent(QObject* component, Vertaalrichting richting = Vertaalrichting::Heen) const;
    void VertaalComponentTerug(QObject* component) const;

    // The number from the header of the loaded files; 0 when there was none.
    int32_t taalnummer() const;
    qsizetype aantal() const;
    // The entries, sorted by source text.
    QList<Vertaling> vertalingen() const;

private:
    struct Inhoud;
    std::shared_ptr<const Inhoud> inhoud() const;
    // The table read from the files; null after a reported failure.
    static std::shared_ptr<const Inhoud> lees(const QString& programmabestand, const QString& gebruikersbestand);
    void vertaalObject(QObject* object, bool wortel, Vertaalrichting richting) const;

    std::atomic<std::shared_ptr<const Inhoud>> m_inhoud;
};

// The program-wide table, built at start-up; it is Nskestrum::Translations.
ClsVertaaltabel& Vertaaltabel();
// Its lookup, which the program start installs as the translation of Vertaal
// (ClsDiensten::vertaling).
QString ProgrammaVertaling(const QString& tekst);

// The paths of a language's two files: the language folder + naam + ".ktr", and the
// plug-in folder + "lib User/" + naam + ".utr".
QString Programmavertaalbestand(const QString& taal);
QString Gebruikersvertaalbestand(const QString& taal);
