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

private:
    struct Koppeling {
        QPointer<QAction> actie;
        int32_t soort;
        QString hint;
    };
    std::map<int32_t, Opener> m_openers;
    QList<Koppeling> m_koppelingen;
};
