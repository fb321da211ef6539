#include "KwYuklemeOrtusu.h"

#include "KwIndirmeIlerlemesi.h"
#include "KwSpinner.h"
#include "KwTema.h"

#include <QApplication>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QMovie>
#include <QScreen>
#include <QVBoxLayout>

QWidget *KwYuklemeOrtusu::ortulecekPencere(QWidget *baglam)
{
    QWidget *m = QApplication::activeModalWidget();
    if (m && m->isVisible())
        return m;
    return KwDiyalog::pencere(baglam);
}

KwYuklemeOrtusu::KwYuklemeOrtusu(QWidget *baglam, const QString &metin)
    : KwDiyalog(baglam, false)
{
    setObjectName(QStringLiteral("kwYukleme"));
    QWidget *pencere = ortulecekPencere(baglam);
    if (pencere) {
        setParent(pencere, Qt::Widget);
        setWindowModality(Qt::NonModal);
        pencere->installEventFilter(this);
        // the keys of the covered window, wherever its focus is moved meanwhile
        qApp->installEventFilter(this);
    } else {
        // nothing to cover: a window of its own
        setWindowFlag(Qt::FramelessWindowHint);
        setAttribute(Qt::WA_TranslucentBackground);
    }
    setAttribute(Qt::WA_StyledBackground);
    setFocusPolicy(Qt::StrongFocus);
    auto *kolon = new QVBoxLayout(this);
    kolon->addStretch();
    const QString gif
        = QCoreApplication::applicationDirPath() + QStringLiteral("/assets/img/loading/v806-loading-gif.gif");
    if (QFile::exists(gif)) {
        auto *resim = new QLabel;
        resim->setObjectName(QStringLiteral("kwYuklemeResmi"));
        resim->setFixedSize(160, 160);
        resim->setMask(QRegion(0, 0, 160, 160, QRegion::Ellipse));
        auto *film = new QMovie(gif, QByteArray(), resim);
        film->setScaledSize(QSize(160, 160));
        resim->setMovie(film);
        film->start();
        kolon->addWidget(resim, 0, Qt::AlignHCenter);
    } else {
        kolon->addWidget(new KwSpinner(160, KwTema::renk(), 8), 0, Qt::AlignHCenter);
    }
    if (!metin.isEmpty()) {
        auto *yazi = new QLabel(metin);
        yazi->setObjectName(QStringLiteral("kwYuklemeMetin"));
        kolon->addWidget(yazi, 0, Qt::AlignHCenter);
    }
    // a large download shows its rows under the overlay's wheel
    auto *indirme = new KwIndirmeIlerlemesi;
    indirme->setFixedWidth(320);
    kolon->addWidget(indirme, 0, Qt::AlignHCenter);
    kolon->addStretch();
    if (isWindow()) {
        const QScreen *s = QGuiApplication::primaryScreen();
        setGeometry(s ? s->availableGeometry() : QRect(0, 0, 1200, 900));
    }
}

void KwYuklemeOrtusu::ac()
{
    if (isWindow()) {
        open();
        return;
    }
    setResult(0);
    setGeometry(parentWidget()->rect());
    raise();
    show();
    setFocus(Qt::OtherFocusReason);
}

bool KwYuklemeOrtusu::eventFilter(QObject *o, QEvent *e)
{
    if (o == parentWidget()) {
        if (e->type() == QEvent::Resize)
            setGeometry(parentWidget()->rect());
        return false;
    }
    if (!isVisible() || !o->isWidgetType())
        return false;
    switch (e->type()) {
    case QEvent::ShortcutOverride:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
        // Taken before the page's own filters see them (the newest filter runs first), the
        // overlay's too: a page that reads keys from the whole window reads none. Accepted,
        // an override keeps the page's shortcuts from firing.
        if (static_cast<QWidget *>(o)->window() != window())
            return false;
        e->accept();
        return true;
    default:
        return false;
    }
}

bool KwYuklemeOrtusu::event(QEvent *e)
{
    switch (e->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::Wheel:
    case QEvent::ContextMenu:
        // not handed on to the window under it
        KwDiyalog::event(e);
        e->accept();
        return true;
    default:
        return KwDiyalog::event(e);
    }
}

void KwYuklemeOrtusu::keyPressEvent(QKeyEvent *e)
{
    // neither Escape nor the back key closes it; no key goes on to the page under it
    e->accept();
}
