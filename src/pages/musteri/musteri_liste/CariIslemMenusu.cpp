/*
 * Shows a customer's action menu as a dialog and turns each tap into a value that a coroutine can
 * wait for. The title, the "incele" button, the entry lines and the dialog's own finish all emit
 * the one signal dokunuldu, and dokunus waits for its next emission. The dialog is built on the
 * first wait and reused by later ones, so a caller can loop over dokunus while the menu stays on
 * screen. The flag m_kapandi records that the menu has ended, by dismissal or by kapat, and from
 * then on dokunus answers at once with nothing.
 */
#include "CariIslemMenusu.h"

#include "KwAgResmi.h"
#include "KwDialogCevaplayici.h"
#include "KwDialogs.h"
#include "KwDiyalog.h"
#include "KwIkon.h"
#include "KwSinyal.h"
#include "KwTema.h"
#include "Static.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {

QString metin(const QVariant &v)
{
    return v.isNull() ? QString() : v.toString();
}

QFrame *ayrac()
{
    auto *f = new QFrame;
    f->setFrameShape(QFrame::HLine);
    f->setFrameShadow(QFrame::Sunken);
    return f;
}

} // namespace

CariIslemMenusu::CariIslemMenusu(QWidget *context, QVariantMap cari, QVariantList girdiler)
    : m_context(context)
    , m_cari(std::move(cari))
    , m_girdiler(std::move(girdiler))
{
}

// The dialog is created on the context widget rather than on this object, so it has to be closed
// here or it would outlive the menu that answers its taps.
CariIslemMenusu::~CariIslemMenusu()
{
    kapat();
}

QCoro::Task<QVariant> CariIslemMenusu::dokunus()
{
    // A dismissal can fall between two calls, when nobody waits for the signal. The flag keeps it,
    // so the next call ends instead of opening the dialog again.
    if (m_kapandi)
        co_return QVariant();
    if (KwDialogCevaplayici *c = KwDialogs::cevaplayici()) {
        if (const auto cevap
            = c->cevap(QStringLiteral("cariClick"), metin(m_cari.value(QStringLiteral("DEFINITION_"))))) {
            const QString yazi = cevap->toString();
            if (yazi == QLatin1String("incele"))
                co_return yazi;
            // The first entry with the scripted text wins. An empty text matches no entry, even
            // one whose own text is empty, so "" always counts as a dismissal.
            for (const QVariant &g : std::as_const(m_girdiler)) {
                if (g.toMap().value(QStringLiteral("text")).toString() == yazi && !yazi.isEmpty())
                    co_return g;
            }
            co_return QVariant();
        }
    }
    if (!m_diyalog)
        ac();
    const auto secim = co_await KwSinyal::bekle(this, &CariIslemMenusu::dokunuldu);
    co_return secim.value_or(QVariant());
}

void CariIslemMenusu::ac()
{
    m_diyalog = new KwDiyalog(m_context, true);
    m_diyalog->cerceveli();
    m_diyalog->setObjectName(QStringLiteral("cariIslemMenusu"));
    // The dialog deletes itself on closing; m_diyalog is a QPointer and turns null by itself then.
    m_diyalog->setAttribute(Qt::WA_DeleteOnClose);
    auto *kok = new QVBoxLayout(m_diyalog);

    auto *baslik = new QHBoxLayout;
    const qint64 ref = m_cari.value(QStringLiteral("LOGICALREF")).toLongLong();
    if (const auto &getir = KwDialogs::resimGetirici()) {
        QWidget *resim = getir(ref, 2, QString(), 150);
        if (auto *ag = qobject_cast<KwAgResmi *>(resim))
            ag->yuvarlak(48);
        else
            resim->setFixedSize(48, 48);
        baslik->addWidget(resim);
    }
    auto *yazilar = new QVBoxLayout;
    auto *ad = new QPushButton(metin(m_cari.value(QStringLiteral("DEFINITION_"))));
    ad->setObjectName(QStringLiteral("cariBasligi"));
    ad->setFlat(true);
    ad->setStyleSheet(QStringLiteral("text-align: left; font-weight: bold;"));
    connect(ad, &QPushButton::clicked, this, [this] { Q_EMIT dokunuldu(QStringLiteral("incele")); });
    yazilar->addWidget(ad);
    yazilar->addWidget(new QLabel(Static::getLangData(QStringLiteral("hangi_islemi_yapmak_istersiniz"))));
    baslik->addLayout(yazilar, 1);
    auto *incele = new QPushButton(Static::getLangData(QStringLiteral("incele")));
    incele->setObjectName(QStringLiteral("inceleButonu"));
    incele->setStyleSheet(QStringLiteral("border-radius: 12px; padding: 4px 12px; color: white; background: %1;")
                              .arg(KwTema::renk().name()));
    connect(incele, &QPushButton::clicked, this, [this] { Q_EMIT dokunuldu(QStringLiteral("incele")); });
    baslik->addWidget(incele);
    kok->addLayout(baslik);

    auto *liste = new QWidget;
    auto *satirlar = new QVBoxLayout(liste);
    satirlar->setContentsMargins(0, 0, 0, 0);
    for (const QVariant &v : std::as_const(m_girdiler)) {
        const QVariantMap g = v.toMap();
        satirlar->addWidget(ayrac());
        auto *b = new QPushButton(KwIkon::ikon(char16_t(g.value(QStringLiteral("icon")).toInt()),
                                      g.value(QStringLiteral("color")).value<QColor>()),
            g.value(QStringLiteral("text")).toString());
        b->setObjectName(QStringLiteral("girdi_") + g.value(QStringLiteral("buttonID")).toString());
        b->setFlat(true);
        b->setStyleSheet(QStringLiteral("text-align: left; padding: 6px;"));
        // The whole entry is captured, so the receiver gets back the extra keys too, such as
        // dynPageID.
        connect(b, &QPushButton::clicked, this, [this, v] { Q_EMIT dokunuldu(v); });
        satirlar->addWidget(b);
    }
    satirlar->addStretch();
    auto *alan = new QScrollArea;
    alan->setFrameShape(QFrame::NoFrame);
    alan->setWidgetResizable(true);
    alan->setWidget(liste);
    kok->addWidget(alan, 1);
    connect(m_diyalog, &QDialog::finished, this, [this] {
        // Set before the signal, because the waiting coroutine may resume inside the emit and ask
        // for the next tap.
        m_kapandi = true;
        Q_EMIT dokunuldu(QVariant());
    });
    m_diyalog->resize(420, 520);
    m_diyalog->open();
}

void CariIslemMenusu::kapat()
{
    m_kapandi = true;
    if (m_diyalog) {
        QPointer<KwDiyalog> d = m_diyalog;
        m_diyalog = nullptr;
        // Cut before close(), otherwise the finished handler would report a dismissal although the
        // owner closed the menu. A second kapat finds no dialog and does nothing.
        d->disconnect(this);
        d->close();
    }
}
