#pragma once
// The developer menu's data dumps: the persons (in the sorted person list), the person links
// (in the link table's order, each link from both sides) and every slot of the relation
// file (deleted ones included) of the open tree, each as a semicolon text file in UTF-16LE
// without byte-order mark, a header line first and CR LF after every line. Also the two
// switches of online matching: dropping the stored matches, and pausing or restarting
// the matching. No action line, no question.

#include <QString>

class ClsDatabase;
class QAction;

class ClsOntwikkelaarsmenu {
public:
    // The folder the dumps go to: the documents folder's "KestrumDumpdata" by default.
    explicit ClsOntwikkelaarsmenu(QString map = QString());

    // Each writes its whole file in one crash-safe save; false (logged) when it could not.
    bool DumpPersonen(const ClsDatabase& database) const;
    bool DumpKoppelingen(const ClsDatabase& database) const;
    bool DumpRelaties(ClsDatabase& database) const;

    // The file's text as it is written (before its encoding).
    static QString PersonenTekst(const ClsDatabase& database);
    static QString KoppelingenTekst(const ClsDatabase& database);
    static QString RelatiesTekst(ClsDatabase& database);

    const QString& map() const { return m_map; }

    // Removes the stored online matches of the tree (matching goes offline and the
    // matching service is switched off in the preferences); false when it was refused.
    static bool DropMatches(ClsDatabase& database);
    // Offline (2) restarts matching (0), any other state pauses it (2); the action's Tag
    // (1 running, 0 paused) and caption follow.
    static void PauzeerMatches(QAction& actie);

private:
    bool schrijf(const QString& naam, const QString& tekst) const;
    QString m_map;
};
