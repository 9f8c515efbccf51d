#pragma once
// The running sessions of the program. Every session keeps a file of its own in a per-user
// folder and holds a lock on it for as long as it runs; the number of sessions is the
// number of files whose lock is held. A session that ended abnormally leaves a file that
// nobody holds, which the next count removes.

#include <QString>

class ClsSessieregister {
public:
    // The folder defaults to the user's runtime folder ($XDG_RUNTIME_DIR/Kestrum/, or a
    // private folder under the temporary folder).
    explicit ClsSessieregister(QString map = StandaardMap());
    ~ClsSessieregister();
    ClsSessieregister(const ClsSessieregister&) = delete;
    ClsSessieregister& operator=(const ClsSessieregister&) = delete;

    // Registers this session; true when its file is held. A second call changes nothing.
    bool MeldAan();
    void MeldAf();
    bool IsAangemeld() const { return m_handle >= 0; }
    QString Map() const { return m_map; }

    static QString StandaardMap();
    // The number of held session files in the folder; files nobody holds are removed.
    static int TelSessies(const QString& map);

private:
    QString m_map;
    QString m_bestand;
    int m_handle = -1;
};

namespace Nskestrum {
// Counts the running sessions of this user into Nskestrum::SessionCount.
void TelSessies();
}
