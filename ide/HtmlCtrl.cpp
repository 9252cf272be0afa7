// One tab of the Information pane.
#include "ide/HtmlCtrl.h"

#include "ide/Prompts.h"
#include "ide/ReadablePage.h"
#include "ide/core/desktop/SampleFolder.h"
#include "ide/core/pages/PageBody.h"
#include "ide/core/pages/PaneLinks.h"

#include "lib/CodePages.h"
#include "lib/Text.h"

#include <QAudioOutput>
#include <QFile>
#include <QFileInfo>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMediaPlayer>
#include <QPainter>
#include <QScrollBar>
#include <QStringDecoder>
#include <QSvgRenderer>

#include <algorithm>
#include <limits>

namespace {

// A picture that gives only a view box (no width or height, as the QR code, one unit per module)
// is drawn as tall as browsers draw such a picture, at a whole multiple of its view box so its
// unit squares stay sharp.
constexpr int DefaultPictureHeight = 150;

bool GivesOwnSize(const std::string& svg) {
    const std::string openingTag = lib::ToUpper(svg.substr(0, svg.find('>')));
    return openingTag.find(" WIDTH=") != std::string::npos || openingTag.find(" HEIGHT=") != std::string::npos;
}

QImage RenderSvg(const std::string& svg) {
    QSvgRenderer renderer(QByteArray::fromStdString(svg));
    const QSize size = renderer.defaultSize();
    if (!renderer.isValid() || size.isEmpty()) return {};
    const int scale = GivesOwnSize(svg) ? 1 : std::max(1, DefaultPictureHeight / size.height());
    QImage image(size * scale, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    renderer.render(&painter);
    return image;
}

unsigned LineArgument(uint64_t number) {
    return static_cast<unsigned>(std::min<uint64_t>(number, std::numeric_limits<unsigned>::max()));
}

}  // namespace

CHtmlCtrl::CHtmlCtrl(const QString& helpFolder, IPrompts& prompts, QWidget* parent)
    : QTextBrowser(parent), m_helpFolder(helpFolder), m_prompts(prompts) {
    setOpenLinks(false);
    setOpenExternalLinks(false);
    connect(this, &QTextBrowser::anchorClicked, this, &CHtmlCtrl::OnAnchorClicked);
}

void CHtmlCtrl::ShowPage(const QByteArray& page, const QString& pageFolder) {
    const ide::SInlinePictures lifted = ide::LiftInlineSvg(page.toStdString());
    m_pictures.clear();
    for (const std::string& svg : lifted.svgs) m_pictures.push_back(RenderSvg(svg));
    m_page = page;
    m_pageFolder = pageFolder;
    document()->setBaseUrl(QUrl::fromLocalFile(pageFolder + "/"));
    QStringDecoder decoder = QStringDecoder::decoderForHtml(page);
    if (!decoder.isValid()) decoder = QStringDecoder(QStringDecoder::Utf8);
    setHtml(decoder(QByteArray::fromStdString(lifted.page)));
    MakeTextReadable(*document(), palette());
}

void CHtmlCtrl::changeEvent(QEvent* event) {
    QTextBrowser::changeEvent(event);
    if (event->type() != QEvent::PaletteChange || m_page.isEmpty()) return;
    // A new look: the page is read again, so that its links take the look's link colour, and
    // shown where it was.
    const int scrolled = verticalScrollBar()->value();
    ShowPage(QByteArray(m_page), m_pageFolder);
    verticalScrollBar()->setValue(scrolled);
}

bool CHtmlCtrl::Navigate(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return false;
    ShowPage(file.readAll(), QFileInfo(path).absolutePath());
    return true;
}

QVariant CHtmlCtrl::loadResource(int type, const QUrl& name) {
    for (size_t i = 0; i < m_pictures.size(); ++i) {
        if (name.toString() == QString::fromStdString(ide::PictureSource(i))) return m_pictures[i];
    }
    return QTextBrowser::loadResource(type, name);
}

void CHtmlCtrl::mousePressEvent(QMouseEvent* event) {
    m_keyboardToEditor = false;
    QTextBrowser::mousePressEvent(event);
}

void CHtmlCtrl::focusInEvent(QFocusEvent* event) {
    QTextBrowser::focusInEvent(event);
    // The window manager may make the pane's window active, or give the keyboard back to the
    // pane, only after the link has given it to the editor, in whatever layout the pane is.
    // Only a new click into the view keeps the keyboard here.
    if (m_keyboardToEditor && event->reason() != Qt::MouseFocusReason) Q_EMIT KeyboardToEditorWanted(nullptr);
}

void CHtmlCtrl::mouseReleaseEvent(QMouseEvent* event) {
    m_releasedAnchor = anchorAt(event->position().toPoint());
    QTextBrowser::mouseReleaseEvent(event);
    m_releasedAnchor.clear();
}

void CHtmlCtrl::OnAnchorClicked() {
    // The raw address: the clicked one, or the one chosen with the keyboard.
    FollowLink(m_releasedAnchor.isEmpty() ? textCursor().charFormat().anchorHref() : m_releasedAnchor);
}

void CHtmlCtrl::FollowLink(const QString& href) {
    // Classified as UTF-8, as the file system names things; the program's texts (topics, sample
    // names, source paths) go on in the code page.
    const ide::SPaneLink link =
        ide::ClassifyPaneLink(href.toStdString(), m_pageFolder.toStdString(), m_helpFolder.toStdString());
    const std::string target = lib::Utf8ToCodePage(link.target, lib::ActiveCodePage());
    switch (link.kind) {
        case ide::LinkKind::Help:
            Q_EMIT HelpLinkFollowed(target);
            break;
        case ide::LinkKind::Location:
            Q_EMIT SourceLinkFollowed(target, LineArgument(link.line), LineArgument(link.column));
            m_keyboardToEditor = true;
            break;
        case ide::LinkKind::Sample:
            Q_EMIT SourceLinkFollowed(ide::UserSamplesFolder() + "/" + target + "/" + target + ".bas", 0, 0);
            m_keyboardToEditor = true;
            break;
        case ide::LinkKind::External:
            m_prompts.OpenInBrowser(href);
            break;
        case ide::LinkKind::LocalPage:
            Navigate(QString::fromStdString(link.target));
            break;
        case ide::LinkKind::Anchor:
            scrollToAnchor(QString::fromStdString(link.target));
            break;
        case ide::LinkKind::Play:
            PlaySound(QString::fromStdString(link.target));
            break;
        case ide::LinkKind::Cancel:
            Q_EMIT CancelLinkFollowed();
            break;
        case ide::LinkKind::Refused:
            break;
    }
}

void CHtmlCtrl::PlaySound(const QString& path) {
    // The player opens the file on this thread: a pipe named as a sound would hold the window
    // for ever, waiting for a writer.
    if (!QFileInfo(path).isFile()) return;
    if (!m_soundPlayer) {
        m_soundPlayer = new QMediaPlayer(this);
        m_soundPlayer->setAudioOutput(new QAudioOutput(m_soundPlayer));
    }
    m_soundPlayer->stop();
    m_soundPlayer->setSource(QUrl::fromLocalFile(path));
    m_soundPlayer->play();
}

void CHtmlCtrl::keyPressEvent(QKeyEvent* event) {
    if (m_keyboardToEditor) {
        // A key that still comes here after a link gave the editor the keyboard is the editor's.
        Q_EMIT KeyboardToEditorWanted(event);
        return;
    }
    if (event->modifiers() == Qt::ControlModifier && event->key() == Qt::Key_A) {
        selectAll();
        return;
    }
    if (event->modifiers() == Qt::ControlModifier && event->key() == Qt::Key_C) {
        copy();
        return;
    }
    if (event->modifiers() == Qt::ControlModifier && event->key() == Qt::Key_F) {
        if (const std::optional<QString> text = m_prompts.AskFindText(this)) {
            if (!find(*text)) {
                moveCursor(QTextCursor::Start);
                find(*text);
            }
        }
        return;
    }
    QTextBrowser::keyPressEvent(event);
}
