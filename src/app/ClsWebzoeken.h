#pragma once
// Links in the main window's text fields and searches on its name and place fields: a
// Ctrl+click on a web address or file link in a field opens it, the mouse over a link
// shows where it leads, and Ctrl+click or Ctrl+I on a place or surname field (Alt+I on a
// first-name field) opens an outside search for it. Also the anchors of the person grids:
// a person number opens that person's online results, a file path opens the file.
//
// The window hands its fields in once; the unit watches them through an event filter.
// Addresses are opened through the desktop (NsShell), never through a command line.

#include <QObject>
#include <QPointer>
#include <QString>
#include <QUrl>
#include <cstdint>
#include <memory>

class ClsHoofdvensterToegang;
class ClsOnlineMatchbox;
class QLineEdit;
class QWidget;

class ClsWebzoeken : public QObject {
    Q_OBJECT
public:
    explicit ClsWebzoeken(ClsHoofdvensterToegang& venster, QObject* eigenaar = nullptr);
    ~ClsWebzoeken() override;

    // Notes, sources and other text fields whose links Ctrl+click opens; a QLineEdit, a
    // QPlainTextEdit or a QTextEdit. With hint, the mouse over a link also shows it.
    void KoppelLinkveld(QWidget* veld, bool hint);
    // A place field: Ctrl+click or Ctrl+I searches the place on a map.
    void KoppelPlaatsveld(QLineEdit* veld);
    // The surname and name-prefix fields: Ctrl+click or Ctrl+I searches the family name.
    void KoppelNaamvelden(QLineEdit* achternaam, QLineEdit* voorvoegsel);
    // A first-name field: Ctrl+click or Alt+I searches the name's distribution.
    void KoppelVoornaamveld(QLineEdit* veld);

    // The link of the text that covers the 1-based position: of the covering occurrences
    // the first found, replaced only by a later one that encloses it. Empty when none does.
    static QString LinkOpPositie(const QString& tekst, int positie);
    // The address a link opens: "http://" before a link without a scheme. Invalid for
    // anything but an http, https or file address.
    static QUrl LinkAdres(const QString& link);

    // Ctrl+click in a link field: opens the link at the caret; true when one was opened.
    bool ClickEvent(QWidget* veld);
    // The hint and cursor of a link field for the mouse at punt (in the field's
    // coordinates) with Ctrl held or not.
    void NotitieMouseMove(QWidget* veld, const QPoint& punt, bool ctrl);

    // Grid anchors. Click: a person number opens its online results page (automatisch
    // stays as the grid set it); any other text is a file path with the folder markers of
    // the open tree, opened only when it lies inside the material or a reference folder
    // (automatisch is then switched off).
    void GridAnchorClick(const QString& anker, bool& automatisch);
    // The path a grid anchor stands for, or empty when it would lie outside the folders.
    static QString AnkerPad(const QString& anker);
    // Enter: the online results of a person with matches in a hint window near the mouse.
    void GridAnchorEnter(const QString& anker, const QPoint& muis);
    void GridAnchorExit();
    // A grid hint is emptied while the anchor hint is up.
    void GridHint(QString& hint) const;
    bool GridHintsToegestaan() const { return m_gridHintsToegestaan; }

protected:
    bool eventFilter(QObject* object, QEvent* gebeurtenis) override;

private:
    enum class Soort { Link, LinkMetHint, Plaats, Naam, Voornaam };
    void koppel(QWidget* veld, Soort soort);
    void zoek(QWidget* veld, Soort soort, bool alleenSelectie);
    ClsOnlineMatchbox& matchbox();

    ClsHoofdvensterToegang& m_venster;
    QPointer<QLineEdit> m_achternaam;
    QPointer<QLineEdit> m_voorvoegsel;
    bool m_gridHintsToegestaan = true;
    std::unique_ptr<ClsOnlineMatchbox> m_matchbox;   // made on first use
};
