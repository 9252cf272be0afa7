// One tab of the Information pane: an HTML view that shows help pages and the pages the commands
// write. It follows links itself, by the raw text of their address: help topics, source
// locations, sample programs, web pages (in the desktop's browser), pages of the help folder and
// the sound files of asset previews, which it plays, since the view has no audio element.
// Inline <svg> pictures are drawn into images, since the view does not draw them.
#pragma once

#include <QImage>
#include <QTextBrowser>

#include <vector>

class QMediaPlayer;

class CHtmlCtrl : public QTextBrowser {
    Q_OBJECT
public:
    explicit CHtmlCtrl(QWidget* parent);

    // Shows the page (UTF-8 HTML); its relative addresses are taken from pageFolder.
    void ShowPage(const QByteArray& page, const QString& pageFolder);
    // Loads and shows the file; false (and the page unchanged) when it cannot be read.
    bool Navigate(const QString& path);
    // Follows the link with this raw address.
    void FollowLink(const QString& href);
    // The player of sound previews; null until the first one is played.
    QMediaPlayer* SoundPlayer() const { return m_soundPlayer; }

protected:
    QVariant loadResource(int type, const QUrl& name) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void OnAnchorClicked();
    // Plays the sound file from its start.
    void PlaySound(const QString& path);

    QString m_pageFolder;
    std::vector<QImage> m_pictures;
    QString m_releasedAnchor;  // the raw address under the mouse button just released
    // A link has given the keyboard to the editor since the last click into this view.
    bool m_keyboardToEditor = false;
    QMediaPlayer* m_soundPlayer = nullptr;
};
