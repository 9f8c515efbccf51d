#pragma once
// Which record fields hold the ids of the texts of each shared text list, and the work on
// them: the users of a text, the users of every text of a list in one pass, renaming and
// merging a text, and removing the texts nobody uses. Lists are named by their text
// table's number (3 surnames, 39 places, ...).
//
// Each user row carries the code of the field that holds the text (`Gebruiker::Veld`);
// `Nsstringtool::FieldName` gives that field's caption.
//
// Main thread; the tree's tables take their own locks.

#include <QString>
#include <cstdint>
#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

class ClsBestandMetTekstrecords;
class ClsDatabase;

namespace NsTekstverwijzingen {

// One user of a text: a person (0: not known), the field code and the display text.
struct Gebruiker {
    int32_t PersoonId = 0;
    int32_t Veld = 0;
    QString Tekst;
};

// The rows for one text, sorted by display text (UTF-16 code units). voortgang, when given,
// is called once per record visited with the number visited and the total.
std::vector<Gebruiker> ZoekGebruikers(ClsDatabase& db, int32_t tabelnummer, uint32_t tekstId,
                                      const std::function<void(uint64_t, uint64_t)>& voortgang = {});

// The users of every text of one list, found in one pass over the records and kept, so that
// the search of a text answers without a pass over the tree. It answers only while nothing
// it was made from changed: the tables it read (every exclusive hold counts), the privacy
// filter's settings, the thread's privacy mode, the day and the words of the display names;
// otherwise the search goes over the records as without it. It is made on a helper thread
// (bereidVoor), which a search of the tree as it stood then waits for; its owner calls
// vergeet before the tree goes away (the maintenance window with the tree's other threads).
// Main thread.
class Gebruikersindex {
public:
    Gebruikersindex();
    // Stops a preparation under way and waits for its end.
    ~Gebruikersindex();
    Gebruikersindex(const Gebruikersindex&) = delete;
    Gebruikersindex& operator=(const Gebruikersindex&) = delete;

    // Starts making the index of the list on a helper thread in the caller's privacy mode,
    // unless it holds the list as the tree stands or is being made for that already; a
    // preparation for an older state is asked to stop. Returns at once.
    void bereidVoor(ClsDatabase& db, int32_t tabelnummer);
    // For calls at intervals: bereidVoor once the tree stands as it stood at the last such
    // call, so that a tree being written (a job, a run of edits) is not read again at every
    // call but once it rests.
    void bereidVoorInRust(ClsDatabase& db, int32_t tabelnummer);
    // Waits until every preparation under way has ended.
    void wacht();
    // Stops the preparations, waits for their end and drops what is held: before the tree
    // goes away.
    void vergeet();
    // Asks the preparations to stop and drops what is held, without waiting for them: while
    // the tree stays (vergeet still comes before it goes).
    void stop();
    // Whether a search of the list would answer from it now.
    bool klaarVoor(ClsDatabase& db, int32_t tabelnummer) const;

    // What the index holds and its preparations, for the search.
    struct Staat;
    Staat& staat() const { return *m_staat; }

private:
    std::shared_ptr<Staat> m_staat;   // shared with the preparations' threads
};

// ZoekGebruikers answered from the index when it holds the list as the tree stands (after
// the end of a preparation under way for that state), else over the records.
std::vector<Gebruiker> ZoekGebruikers(ClsDatabase& db, int32_t tabelnummer, uint32_t tekstId, Gebruikersindex& index,
                                      const std::function<void(uint64_t, uint64_t)>& voortgang = {});

// How many record fields hold the text: also those whose record no person owns (a fact
// without persons, a group without members), which the rows of ZoekGebruikers do not show.
// 0: no record uses the text.
uint64_t AantalVerwijzingen(ClsDatabase& db, int32_t tabelnummer, uint32_t tekstId);

// Frees a list of users side by side: after a search over the records each row's name is a
// text of its own, and freeing 680,000 of them one after the other takes a tenth of a second.
// The list is empty afterwards.
void LaatLos(std::vector<Gebruiker>&& gebruikers);

// The rows of every text of the list, found in one pass over the records; each text's rows
// in the order ZoekGebruikers gives them.
std::unordered_map<uint32_t, std::vector<Gebruiker>> GebruikersPerTekst(ClsDatabase& db, int32_t tabelnummer);

// The ids of the list's texts that some record holds (the search fields; for places also
// the place of a fact of any kind, which a merge rewrites).
std::vector<uint32_t> GebruikteIds(ClsDatabase& db, int32_t tabelnummer);
// The same for several lists, all found in one pass over each kind of record; one sorted
// list of ids per list number, in the order asked (empty for a number that is no list).
std::vector<std::vector<uint32_t>> GebruikteIds(ClsDatabase& db, const std::vector<int32_t>& tabelnummers);

// Points every field that holds oud at nieuw, moves the sort-as links of the list from oud
// to nieuw and deletes oud, as one block (ClsBewerkingsblok): in direct mode every table it
// changed reaches the disk once at its end, all or nothing. A tree that the caller holds in
// memory mode, or an outer block, keeps the changes for the caller. False with foutmelding
// (Dutch) when a step or the write failed; the tables are then as their files hold them
// (unless an outer block holds them, which decides).
bool TekstSamenvoegen(ClsDatabase& db, int32_t tabelnummer, uint32_t oud, uint32_t nieuw, QString& foutmelding,
                      const std::function<void(uint64_t, uint64_t)>& voortgang = {});

enum class Wijziging { Niets, Spelling, Samengevoegd, Fout };
// The rename of one text to nieuweTekst (already trimmed): the spelling in place when the
// list finds the two equal, else a merge into the text of that form (added when the list
// has none; the new text and the merge reach the disk together). The log line "Tekst
// gewijzigd: ..." is written for a change.
Wijziging TekstWijzigen(ClsDatabase& db, int32_t tabelnummer, uint32_t oudId, const QString& nieuweTekst,
                        QString& foutmelding);

// Deletes every text of the list that nobody uses and that no used text sorts as, in
// rising order of id, one log line each; gives the number deleted.
uint32_t OverbodigeTekstenVerwijderen(ClsDatabase& db, int32_t tabelnummer);
// The same with the list's used ids given (GebruikteIds, found before while no record
// changed since).
uint32_t OverbodigeTekstenVerwijderen(ClsDatabase& db, int32_t tabelnummer, const std::vector<uint32_t>& gebruikt);
// The same for several lists, their users found in one pass: the number deleted per list,
// in the order asked.
std::vector<uint32_t> OverbodigeTekstenVerwijderen(ClsDatabase& db, const std::vector<int32_t>& tabelnummers);

// The message after the removal.
QString Verwijdermelding(uint32_t aantal);

// The text table of a list number; null for a number that is no shared list.
ClsBestandMetTekstrecords* Tabel(ClsDatabase& db, int32_t tabelnummer);

} // namespace NsTekstverwijzingen
