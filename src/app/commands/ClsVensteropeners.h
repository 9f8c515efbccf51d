#pragma once
// The one table from a window kind (the numbers of the window registry) to the function that
// opens that window, filled by the issues that build the windows. Menu items of a kind whose
// window does not exist yet are disabled and say so in their hint; the main window owns one
// table and links its View, Person and Family-tree items to it.

#include <QList>
#include <QPointer>
#include <QString>
#include <cstdint>
#include <functional>
#include <map>

class QAction;

class ClsVensteropeners {
public:
    using Opener = std::function<void()>;

    // The kinds of the tool windows whose visibility is kept from one open to the next.
    static constexpr int32_t Personenlijst = 2;
    static constexpr int32_t Kalender = 4;
    static constexpr int32_t Onderhoud = 5;
    static constexpr int32_t Aantekeningen = 10;
    static constexpr int32_t Verwantschap = 13;
    static constexpr int32_t Groepen = 14;
    static constexpr int32_t Rapporten = 15;
    static constexpr int32_t Materiaal = 19;
    static constexpr int32_t UitgeslotenDubbelen = 26;

    // The hint of an item whose window is not there yet.
    static QString NietBeschikbaarHint();

    void zetOpener(int32_t soort, Opener opener);
    bool heeftOpener(int32_t soort) const;
    // Opens the window of the kind; false when the kind has no opener.
    bool open(int32_t soort) const;

    // The action opens the kind's window, writing actieregel (an action line, "Beeld -> ...")
    // first when it is not empty; without an opener it is disabled with the hint.
    void koppel(QAction* actie, int32_t soort, const QString& actieregel = QString());
    // Enables or disables every linked action after the table changed.
    void werkBij();

    // At close: records in the layout's "Visible" flags which of the nine tool windows are
    // open (isZichtbaar answers per kind).
    static void OpenVenstersOnthouden(const std::function<bool(int32_t soort)>& isZichtbaar);
    // After an open: opens the tool windows whose flag is set, in the fixed order (person
    // list, calendar, reports, groups, material, notes, maintenance, kinship, excluded pairs);
    // a kind without an opener is passed over.
    void VenstersHeropenen() const;

private:
    struct Koppeling {
        QPointer<QAction> actie;
        int32_t soort;
        QString hint;
    };
    std::map<int32_t, Opener> m_openers;
    QList<Koppeling> m_koppelingen;
};
