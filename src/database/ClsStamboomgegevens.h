#pragma once
// What the tree files and the tree container need of an open family tree: its tree file,
// the sizes of its tables, its tree record, its person count and its unsaved-changes
// flag. The database implements it; tests use a small stand-in.

#include "database/ClsContainerbasis.h"
#include "util/Stamboomrecord.h"

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <utility>
#include <vector>

class ClsStamboomgegevens {
public:
    virtual ~ClsStamboomgegevens() = default;

    // The full path of the tree file as the database formed it when it was made.
    virtual QString stamboompad() const = 0;

    // The size in bytes that the table with this component suffix ("_aa") reports: the
    // number of bytes the packer must find in its component file. A size that cannot be
    // read raises ClsTabelFout with the failing call's error, never 0.
    virtual uint64_t tabelgrootte(const QString& achtervoegsel) const = 0;

    // The sizes of all tables plus the size of the tree's properties file; raises as above.
    virtual uint64_t totaleGrootte() const = 0;

    virtual uint32_t aantalPersonen() const = 0;

    // The record kept at the start of the tree file; packing writes it, unpacking fills it.
    virtual Stamboomrecord& stamboomrecord() = 0;

    // Clears the tree's own unsaved-changes flag (the tables keep theirs).
    virtual void wisGewijzigd() = 0;

    // Whether the one who asked for the pack tells its failure to the user itself, with its
    // cause: the pack then only logs its own reasons, so that one failure is one message.
    virtual bool meldtBewaarfoutZelf() const { return false; }

    // What the tree file holds as of its last unpack or save, kept for the next save; null
    // when the tree keeps none, and every save writes the whole tree file.
    virtual ClsContainerbasis* containerbasis() { return nullptr; }

    // The files an unpack wrote into the working folder, told once all are written.
    virtual void naUitpakken(QStringList bestanden) { (void)bestanden; }

    // The error (errno) of the file call that failed a pack or unpack, taken where it failed;
    // 0 at the start of each and for a failure of the tree file's content. For the message of
    // the one who asked, which names that cause.
    virtual void noteerPakfout(int fout) { (void)fout; }

    // The stretches (position, length) of the working file naam that changed since it stood
    // at time sinds, now that it stands at time nu, as its table wrote them in place; false
    // when that is not known, and the file is compared.
    virtual bool stukkenSinds(const QString& naam, const QDateTime& sinds, const QDateTime& nu,
                              std::vector<std::pair<uint64_t, uint64_t>>& stukken) const
    {
        (void)naam;
        (void)sinds;
        (void)nu;
        (void)stukken;
        return false;
    }
};
