#pragma once
// What the runs of one template published in each folder they wrote into, so that a folder
// says what its last run publishes and nothing more: a record of the folder and the template
// lists each file the template's runs wrote there, with the fingerprint of what the run made
// for it ("-" for a copy or an appended file). The records are kept in the program's own
// folder, never in the folder itself, which is uploaded as a whole to publish a site; the
// record ".<template file name>.uitvoer" that an earlier version kept there is read and removed. At the end
// of a run that was made whole, the files an earlier run listed and this one no longer
// publishes (the page of a person it now leaves out, a copied photo no page shows) are
// removed; a file no run of the template wrote (a user's own page) is never touched. A page
// written only when it is not there ("ifNotExist") is written anew when what the run makes
// for it differs from what the earlier run made, so that an index names the persons the run
// publishes; a user's own edit of such a page stays while the run makes the same.
// A run that was not made whole removes nothing and keeps listing what the earlier runs
// wrote with what it wrote. Any thread: the writer thread and the run both call it.

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <map>
#include <mutex>

class ClsUitvoerregister {
public:
    // sjabloonpad: the template the run makes (its file name names the records); the
    // records are kept in registermap, by default Standaardmap().
    explicit ClsUitvoerregister(const QString& sjabloonpad, const QString& registermap = QString());

    // The folder of the records: the program's own, never one that is published.
    static QString Standaardmap();
    // The record of this template's runs in the folder mappad (absolute, resolved).
    QString Registerpad(const QString& mappad) const;

    // The fingerprint of a file's bytes.
    static QByteArray Vingerafdruk(const QByteArray& bytes);

    // The run hands the file at pad (absolute, resolved) with the fingerprint of what it made
    // for it: noted as published, and the mode it is to be written in given back (an
    // "ifNotExist" page an earlier run wrote with other content: overwrite).
    int32_t Schrijfmodus(const QString& pad, int32_t modus, const QByteArray& vingerafdruk);
    // A file the run put in its folder otherwise (a copy): noted as published.
    void NoteerKopie(const QString& pad);

    struct Afronding {
        QStringList verwijderd;      // the files of earlier runs removed, with their paths
        QStringList nietVerwijderd;  // those still there: path, ": " and why
        QStringList registerfouten;  // the records not written or removed: path, ": " and why
        // The files, with their paths, that were in a folder without a record of this
        // template before the run (a site made before runs kept one) and that the run did not
        // write: no one can tell whether they are the pages of persons the run now leaves out
        // or the user's own, so they stay and the run says so.
        QStringList nietGecontroleerd;
    };
    // The run's end: geheel, the run was made whole (its files removed as said above), else
    // nothing is removed. Every folder's record is written anew, but in zonderRegister and
    // below it (a run's own temporary folder, which nothing made before).
    Afronding RondAf(bool geheel, const QString& zonderRegister = QString());

private:
    struct Map {
        bool gelezen = false;
        bool zonderRegister = false;          // no record of this template was there
        QStringList voorDeRun;                // then: the files there at the run's first file
        QHash<QString, QByteArray> eerder;   // file name -> fingerprint, of the earlier runs
        QHash<QString, QByteArray> nu;       // the same of this run
    };
    Map& map(const QString& mappad);
    void noteer(const QString& pad, const QByteArray& vingerafdruk);

    QString m_sjabloonnaam;
    QString m_oudeRegisternaam;   // the record an earlier version kept in the folder
    QString m_registermap;
    std::mutex m_slot;
    std::map<QString, Map> m_mappen;
};
