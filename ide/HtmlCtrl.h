// One tab of the Information pane: an HTML view that shows help pages and the pages the commands
// write. It follows links itself, by the raw text of their address: help topics (which it asks
// the pane to show), source locations and sample programs (which it asks the window to open), the
// upload's Cancel (which it passes on), web pages (in the desktop's browser), pages of the help
// folder and the sound files of asset previews, which it plays, since the view has no audio
// element.
// Inline <svg> pictures are drawn into images, since the view does not draw them.
// Every text of a page reads well in the IDE's look, and a new look shows the page anew in its
// colours.
#pragma once

#include <QImage>
#include <QTextBrowser>

#include <string>
#include <vector>

class IPrompts;
class QMediaPlayer;

class CHtmlCtrl : public QTextBrowser {
    Q_OBJECT
public:
    // Help links lead only into helpFolder; web pages and the search text go through prompts.
    CHtmlCtrl(const QString& helpFolder, IPrompts& prompts, QWidget* parent);

    // Shows the page (UTF-8 HTML); its relative addresses are taken from pageFolder.
    void ShowPage(const QByteArray& page, const QString& pageFolder);
    // Loads and shows the file; false (and the page unchanged) when it cannot be read.
    bool Navigate(const QString& path);
    // Follows the link with this raw address.
    void FollowLink(const QString& href);
    // The player of sound previews; null until the first one is played.
    QMediaPlayer* SoundPlayer() const { return m_soundPlayer; }

Q_SIGNALS:
    // A link to a help topic (code-page text).
    void HelpLinkFollowed(const std::string& topic);
    // A link to a place in a source file (code-page text; line and column 1-based, 0: not given).
    void SourceLinkFollowed(const std::string& file, unsigned line, unsigned column);
    // The link that cancels the upload in progress.
    void CancelLinkFollowed();
    // The view got the keyboard, or a key, after a link gave the editor the keyboard and before
    // the next click into the view: the editor should have the keyboard back, and the key (null
    // when none came) typed into it.
    void KeyboardToEditorWanted(QKeyEvent* key);

protected:
    QVariant loadResource(int type, const QUrl& name) override;
    void changeEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void OnAnchorClicked();
    // Plays the sound file from its start; anything but a regular file is not played.
    void PlaySound(const QString& path);

    QString m_helpFolder;
    IPrompts& m_prompts;
    QByteArray m_page;  // the page shown, as it was given
    QString m_pageFolder;
    std::vector<QImage> m_pictures;
    QString m_releasedAnchor;  // the raw address under the mouse button just released
    // A link has given the keyboard to the editor since the last click into this view.
    bool m_keyboardToEditor = false;
    QMediaPlayer* m_soundPlayer = nullptr;
};
