#pragma once
// Fits one pane of a splitter to what it shows, as ClsKolompassing fits a column: whenever
// its content is shown and needs more than the pane has, the pane widens, taking the room
// from the pane beside it, which keeps its least width and at least the share given. Once the user drags the
// splitter the panes are the user's: from then on nothing is fitted. Never narrows.

#include <QObject>
#include <QPointer>

#include <functional>

class QSplitter;

class ClsSplitterpassing : public QObject {
public:
    // nodig: the width the pane needs now; ander: the least share (0..1) of the two panes
    // that the other pane keeps.
    ClsSplitterpassing(QSplitter& splitter, int paneel, std::function<int()> nodig, double ander,
                       QObject* ouder = nullptr);

    void pasAan();
    bool isVanGebruiker() const { return m_vanGebruiker; }

protected:
    // A splitter that grows (a wider window) gives the pane the room it lacked.
    bool eventFilter(QObject* object, QEvent* gebeurtenis) override;

private:
    QPointer<QSplitter> m_splitter;
    int m_paneel;
    std::function<int()> m_nodig;
    double m_ander;
    bool m_vanGebruiker = false;
};
