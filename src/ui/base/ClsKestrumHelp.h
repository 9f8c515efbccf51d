#pragma once
// The program's help: a folder of HTML pages beside the program (its name is the
// executable's name with ".help"), shown in a help window at the page that belongs to
// the control the user is working in. The file "helpcontext.ini" in that folder maps the
// help-context numbers (section "Map", key: the number in decimal) to pages relative to the
// folder; a number without a page, and 0, show "index.html". The window comes back where
// the user last had it: the place is kept in section "Help" of the layout file.
//
// Main thread only, except Beeindig.

#include <QString>
#include <cstdint>
#include <memory>

class QTextBrowser;
class QWidget;

// The dynamic property that carries a control's help-context number.
inline constexpr char HelpContextEigenschap[] = "helpContext";

class ClsKestrumHelp {
public:
    static constexpr char16_t Contextbestand[] = u"helpcontext.ini";
    static constexpr char16_t Contextsectie[] = u"Map";
    static constexpr char16_t Standaardpagina[] = u"index.html";

    // The one object; made on first use.
    static ClsKestrumHelp& Instance();
    // Whether the object exists now.
    static bool Bestaat();
    // Closes the help window (keeping its place) and ends the object; the next Instance
    // makes a new one. Any thread may call it. Also run when the application object goes.
    static void Beeindig();

    ~ClsKestrumHelp();
    ClsKestrumHelp(const ClsKestrumHelp&) = delete;
    ClsKestrumHelp& operator=(const ClsKestrumHelp&) = delete;

    // Shows the help of the first control, from this one up through its parents, that has
    // a help-context number; of 0 when none has (or there is no control).
    void ZoekHelpContext(QWidget* control);
    // Shows the page of the number, or the start page; a missing help folder is reported.
    void ToonHelp(int32_t context);
    // Keeps the place of a visible help window in the layout file and closes it.
    void SluitHelpvenster();
    void HelpVensterPositie();
    // Copies the place of the visible help window into the values in memory (the main
    // window does this at idle time), so that the next showing in this run uses it.
    void NeemPlaatsOver();

    // The help folder, with its "/": the program's data folder and the executable's name
    // with ".help", unless one was set.
    QString Helpmap() const;
    void ZetHelpmap(const QString& map);
    // The layout file that keeps the place; empty: the program's layout file.
    void ZetLayoutpad(const QString& pad);

    QTextBrowser* venster() const { return m_venster.get(); }

private:
    ClsKestrumHelp() = default;
    QString paginaVan(int32_t context) const;

    std::unique_ptr<QTextBrowser> m_venster;
    QString m_helpmap;
    QString m_layoutpad;
};
