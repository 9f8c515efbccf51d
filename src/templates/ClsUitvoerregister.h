#pragma once
// What the runs of one template published in each folder they wrote into, so that a folder
// says what its last run publishes and nothing more: a record of the folder and the template
// (by its resolved path, so that two templates of one file name never share one) lists each
// file the template's runs wrote there, with its fingerprint as the run left it. The records
// are kept in the program's own folder, never in the folder itself, which is uploaded as a
// whole to publish a site; a record that an earlier version kept (".<template file
// name>.uitvoer" in the folder, or one named by the folder and the template's file name) is
// read and removed. At the end of a run that was made whole, the files an earlier run listed
// and this one no longer publishes (the page of a person it now leaves out, a copied photo no
// page shows) are removed while they are as the record says; a file changed since (the
// user's edit) and a file no run of the template wrote (a user's own page, also in a new
// folder under an old one's name) are never touched. A page written only when it is not
// there ("ifNotExist") is written anew when what the run makes for it differs from what the
// earlier run made and the page is still that run's, so that an index names the persons
// the run publishes; a user's own edit of such a page stays.
// A run that was not made whole removes nothing and keeps listing what the earlier runs
// wrote with what it wrote. A folder below zonderRegister (a run's own numbered folder)
// keeps no record, and what the run writes there costs nothing for one. Any thread: the
// writer thread and the run both call it.
//
// A fingerprint is what the record needs to tell whether a file is still the run's: for a
// page written only when it is not there, the SHA-1 of its bytes, since what a later run
// makes is compared with it; for every other file the size and time of last change it had
// after the run ("S<size>:<ms>"), which any change of the file changes, read once for the
// folder at the run's end. So a run pays for a fingerprint of its few such pages only.

#include <QByteArray>
#include <QByteArrayView>
#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <cstdint>
#include <functional>
#include <map>
#include <mutex>

class ClsUitvoerregister {
public:
    // sjabloonpad: the template the run makes (its resolved path and the folder name the
    // records); the records are kept in registermap, by default Standaardmap(). No folder in
    // or below zonderRegister keeps one.
    explicit ClsUitvoerregister(const QString& sjabloonpad, const QString& registermap = QString(),
                                const QString& zonderRegister = QString());

    // The folder of the records: the program's own, never one that is published.
    static QString Standaardmap();
    // The record of this template's runs in the folder mappad (absolute, resolved).
    QString Registerpad(const QString& mappad) const;
    // Whether the file at pad (absolute, resolved) is in a folder that keeps a record.
    bool HoudtBij(const QString& pad) const;

    // The fingerprint of a page's bytes, of a text as its file holds it (UTF-8, up to its
    // first nul character), and of the bytes of the file at pad (empty when it cannot be read).
    static QByteArray Vingerafdruk(QByteArrayView bytes);
    static QByteArray VingerafdrukVanTekst(QStringView tekst);
    static QByteArray VingerafdrukVanBestand(const QString& pad);

    // The run hands the file at pad (absolute, resolved) in the write mode: noted as
    // published, and the mode it is to be written in given back (an "ifNotExist" page an
    // earlier run wrote, still as it wrote it, with other content now: overwrite). inhoud
    // gives the fingerprint of what the run made for it, asked only where the record needs it.
    int32_t Schrijfmodus(const QString& pad, int32_t modus, const std::function<QByteArray()>& inhoud);
    int32_t Schrijfmodus(const QString& pad, int32_t modus, const QByteArray& inhoud)
    {
        return Schrijfmodus(pad, modus, [&inhoud] { return inhoud; });
    }
    // A file the run put in its folder otherwise (a copy): noted as published.
    void NoteerKopie(const QString& pad);

    struct Afronding {
        QStringList verwijderd;      // the files of earlier runs removed, with their paths
        QStringList nietVerwijderd;  // those still there: path, ": " and why
        QStringList registerfouten;  // the records not written or removed: path, ": " and why
        // The files, with their paths, that were in a folder without a record of this
        // template before the run (a site made before runs kept one) and that the run did not
        // write, and those an earlier version listed without a fingerprint: no one can tell
        // whether they are the pages of persons the run now leaves out or the user's own, so
        // they stay and the run says so.
        QStringList nietGecontroleerd;
        // The files, with their paths, an earlier run listed that are no longer as it left
        // them (edited, replaced, or another file in a folder made anew): the run no longer
        // publishes them but leaves them, and they stay listed, so that every later run names
        // them while they are there.
        QStringList gewijzigdNietVerwijderd;
        // The same of the "ifNotExist" pages the run would have written anew.
        QStringList gewijzigdNietVernieuwd;
    };
    // The run's end, once its files are written: geheel, the run was made whole (its files
    // removed as said above), else nothing is removed. Every folder's record is written anew.
    Afronding RondAf(bool geheel);

private:
    struct Afdruk {
        enum class Soort : uint8_t {
            Geen,     // an earlier version's entry without one: nothing to check it by
            Inhoud,   // inhoud: the SHA-1 of the bytes, in hexadecimal
            Stand,    // waarde: the size, tijd: the time of last change in ms
            Wacht,    // written by this run: its size and time are read at the end
        };
        Soort soort = Soort::Geen;
        uint64_t waarde = 0;
        int64_t tijd = 0;
        QByteArray inhoud;
        static Afdruk wacht()
        {
            Afdruk a;
            a.soort = Soort::Wacht;
            return a;
        }
        static Afdruk stand(uint64_t grootte, int64_t tijd)
        {
            Afdruk a;
            a.soort = Soort::Stand;
            a.waarde = grootte;
            a.tijd = tijd;
            return a;
        }
        QByteArray alsTekst() const;
        static Afdruk uitTekst(QByteArrayView tekst);
        friend bool operator==(const Afdruk&, const Afdruk&) = default;
    };
    struct Map {
        bool gelezen = false;
        bool zonderRegister = false;          // no record of this template was there
        QStringList voorDeRun;                // then: the files there at the run's first file
        QHash<QString, Afdruk> eerder;        // file name -> fingerprint, of the earlier runs
        QHash<QString, Afdruk> nu;            // the same of this run
        QSet<QString> nietVernieuwd;          // "ifNotExist" pages changed since: not renewed
        QStringList oudeRegisters;            // an earlier version's records of this folder
    };
    Map& map(const QString& mappad);
    void leesRegister(const QString& mappad, Map& m);
    bool leesRegels(const QString& pad, QByteArrayView kop, const QString& mappad, bool metSjabloon, Map& m);
    // Whether the file at pad is as the fingerprint says; in the folder listing where the
    // fingerprint is a size and time.
    static bool isOngewijzigd(const QString& pad, const Afdruk& afdruk, const QHash<QString, QPair<uint64_t, int64_t>>& stand);
    void noteer(const QString& pad, const Afdruk& afdruk);

    QString m_sjabloonnaam;
    QString m_sjabloonpad;        // resolved
    QString m_oudeRegisternaam;   // the record an earlier version kept in the folder
    QString m_registermap;
    QString m_zonderRegister;     // resolved, with a final "/"; empty: every folder keeps one
    std::mutex m_slot;
    std::map<QString, Map> m_mappen;
};
