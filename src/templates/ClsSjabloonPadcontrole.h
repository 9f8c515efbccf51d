#pragma once
// The path check of a run (NsSjabloonPaden::LigtBinnen) with its allowed folders resolved
// once; it lives as long as the interpreter or the writer that owns it. A folder stays the one it was when first resolved (device and inode): while its
// text or its resolved form reaches another folder (the folder, or one above it, renamed
// or replaced by a link), it allows nothing. Everything below a folder is looked at again
// on every check: the run makes folders and files there, and anything may turn one of
// them into a link while it runs.

#include <QHash>
#include <QMutex>
#include <QString>
#include <QStringList>

#include <sys/types.h>

class ClsBestandsdiensten;

class ClsSjabloonPadcontrole {
public:
    ClsSjabloonPadcontrole() = default;
    // For a writer given folders only as its run resolved them (no link on the way): a
    // folder that resolves to another path now was replaced, or a link put on its way, since
    // that check, and allows nothing.
    struct AlleenOpgelosteMappen {};
    explicit ClsSjabloonPadcontrole(AlleenOpgelosteMappen) : m_alleenOpgelost(true) {}
    ~ClsSjabloonPadcontrole();
    ClsSjabloonPadcontrole(const ClsSjabloonPadcontrole&) = delete;
    ClsSjabloonPadcontrole& operator=(const ClsSjabloonPadcontrole&) = delete;

    // True when pad lies inside one of the folders (or is one of them), links resolved,
    // compared with case; a relative pad is taken from basis, or from the working folder.
    bool LigtBinnen(const QString& pad, const QStringList& mappen, const QString& basis = QString());
    // The same check giving what a caller then needs: the resolved form of pad when it lies
    // inside, else empty; *opgelosteMap gets the resolved form of the folder it lies in.
    // With mapBijOpenen the folders known already are not looked at again, nor is the name
    // itself below one: for a name that goes to the report writer, which checks the folder
    // when it opens the file, and opens it beneath the folder refusing a link at the name
    // (a look at a new name here would wait for the writer's creates in the same folder).
    QString OpgelostBinnen(const QString& pad, const QStringList& mappen, const QString& basis = QString(),
                           QString* opgelosteMap = nullptr, bool mapBijOpenen = false);
    // The absolute form of pad with every link of its existing part resolved; empty when it
    // holds a ".." step or cannot be resolved (as NsSjabloonPaden::Opgelost).
    QString Opgelost(const QString& pad, const QString& basis = QString());

    // A handle of the folder (absolute, cleaned) for opening files beneath it, opened once
    // by the file services installed now and kept while this check lives; -1 when those
    // services have no such handles, GeenMap when the name no longer reaches the folder it
    // first reached (or none): then nothing may be written there.
    static constexpr int GeenMap = -2;
    int Maphandvat(const QString& map);
    // Once Maphandvat found the folder to be the one first resolved, its handle serves the
    // next files without looking at the name again (what is opened beneath it stays inside
    // the folder, whatever its name reaches now), until this is called: the writer calls it
    // when a run's files are done, so each run looks once.
    void VergeetBevestigingen();
    // Whether a handle of the folder was opened already (for the services installed now),
    // without looking at the folder again.
    bool HeeftMaphandvat(const QString& map);

private:
    struct Handvat {
        ClsBestandsdiensten* diensten = nullptr;
        int handle = -1;
        bool bevestigd = false;
    };
    struct Map {
        QString tekst;      // absolute, cleaned
        QString canoniek;   // links resolved
        dev_t apparaat = 0;
        ino_t inode = 0;
    };
    // The folder's entry, resolved at its first use; none for what is no existing folder,
    // and none with verplaatst set when the text no longer reaches the folder it reached.
    const Map* map(const QString& tekst, bool& verplaatst, bool bekendVertrouwen = false);
    bool isGeldig(const Map& map) const;
    // The resolved form of the absolute, cleaned pad below a known folder, without
    // resolving that folder again; empty when a part below it is a link or not a folder,
    // for the full resolution to decide. With naamBijOpenen the last part is left to the
    // open.
    static QString onderMap(const Map& map, const QString& absoluutPad, bool naamBijOpenen = false);

    const bool m_alleenOpgelost = false;
    QMutex m_slot;
    QHash<QString, Map> m_mappen;
    QHash<QString, Handvat> m_handvatten;
};
