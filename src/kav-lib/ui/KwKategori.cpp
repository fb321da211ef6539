/*
 * Shows a category path and the children of its last step as a row of buttons, and moves through
 * the tree as they are pressed. Each press goes through sec(), which stores the category, reads
 * its children and path from the source callbacks, reports the choice and rebuilds the row. The
 * stored selection drives everything: path and children are derived from it again at each step.
 * The constructor does the first load without reporting a choice.
 */
#include "KwKategori.h"

#include "KwButton.h"
#include "KwIkon.h"
#include "KwPadRow.h"
#include "KwTema.h"
#include "Static.h"

#include <QHBoxLayout>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLabel>
#include <QPushButton>

namespace {
// A missing, null or empty ID gives -1, the same number that tumu() carries, so a row without an
// ID is treated as the whole catalogue. Text that is not a number gives 0.
qint64 kimlik(const QVariantMap &k)
{
    const QVariant id = k.value(QStringLiteral("ID"));
    return id.isValid() && !id.isNull() && !id.toString().isEmpty() ? id.toLongLong() : -1;
}

// "Tümü" stays the stored name of the whole catalogue (searches compare with it); only its label follows the language
QString gorunenAd(const QVariantMap &k)
{
    return kimlik(k) == -1 ? Static::getLangData(QStringLiteral("tumu")) : k.value(QStringLiteral("ADI")).toString();
}
} // namespace

KwKategori::KwKategori(Secim onChoose, KwKategoriKaynagi kaynak, QWidget *parent)
    : QScrollArea(parent)
    , m_onChoose(std::move(onChoose))
    , m_kaynak(std::move(kaynak))
    , m_secili(tumu())
{
    setObjectName(QStringLiteral("kwKategori"));
    setFrameShape(QFrame::NoFrame);
    setWidgetResizable(true);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    kategoriListesiGetirParentID(true);
}

QVariantMap KwKategori::tumu()
{
    return { { QStringLiteral("ID"), -1 }, { QStringLiteral("ADI"), QStringLiteral("Tümü") } };
}

QList<qint64> KwKategori::urunler(const QVariantMap &kategori)
{
    const QVariant v = kategori.value(QStringLiteral("URUNLER"));
    const QString metin = v.isValid() && !v.isNull() ? v.toString() : QStringLiteral("[]");
    const QJsonDocument belge = QJsonDocument::fromJson(metin.toUtf8());
    QList<qint64> liste;
    if (!belge.isArray())
        return liste;
    // One bad element voids the whole list: "[4, 7.0]" gives 4 and 7, but "[4, 7.5]" or "[4,
    // \"7\"]" gives an empty list, not just the 4.
    for (const QJsonValue &e : belge.array()) {
        if (!e.isDouble() || e.toDouble() != double(qint64(e.toDouble())))
            return {};
        liste << qint64(e.toDouble());
    }
    return liste;
}

void KwKategori::kategoriListesiGetirParentID(bool first)
{
    const qint64 id = kimlik(m_secili);
    // An unset callback yields no children. At the root the source is asked for the children of
    // parent -1.
    m_cocuklar = m_kaynak.kategoriGetirParentID ? m_kaynak.kategoriGetirParentID(id) : QVariantList();
    m_yol = id > 0 && m_kaynak.tersKategoriListesi ? m_kaynak.tersKategoriListesi(id) : QVariantList();
    // The source's path does not hold the root entry, so it is put in front here; at the root the
    // path is this entry alone.
    m_yol.prepend(tumu());
    if (!first && m_onChoose) {
        // A real category reports its item list, which may be empty; the root reports nullopt. The
        // receiver can so tell "no items here" from "no restriction".
        if (id > 0)
            m_onChoose(m_secili, urunler(m_secili));
        else
            m_onChoose(m_secili, std::nullopt);
    }
    ciz();
}

void KwKategori::sec(const QVariantMap &kategori)
{
    m_secili = kategori;
    kategoriListesiGetirParentID(false);
}

QWidget *KwKategori::tersKategoriWidget(const QVariantList &path, const std::function<void(QVariantMap)> &onTap)
{
    auto *kutu = new QFrame;
    kutu->setObjectName(QStringLiteral("kwKategoriYol"));
    auto *satir = new QHBoxLayout(kutu);
    satir->setContentsMargins(4, 0, 4, 0);
    for (int i = 0; i < path.size(); ++i) {
        const QVariantMap k = path.at(i).toMap();
        if (i > 0) {
            auto *ayrac = new QLabel(QStringLiteral(" > "));
            ayrac->setProperty("kwRol", QStringLiteral("temaKalin"));
            satir->addWidget(ayrac);
        }
        auto *b = new QPushButton(gorunenAd(k));
        b->setObjectName(QStringLiteral("yol_") + QString::number(kimlik(k)));
        b->setProperty("kwTur", QStringLiteral("metin"));
        b->setFlat(true);
        // a borderless text button has no padding: keep room round the name inside the box
        b->setMinimumWidth(b->fontMetrics().horizontalAdvance(b->text()) + 16);
        // The row and the callback are captured by value, because the loop variable and the
        // reference parameter are gone when the press comes.
        connect(b, &QPushButton::clicked, this, [onTap, k] { onTap(k); });
        satir->addWidget(b);
    }
    return kutu;
}

void KwKategori::ciz()
{
    auto *icerik = new QWidget;
    auto *satir = new QHBoxLayout(icerik);
    satir->setContentsMargins(0, 0, 0, 0);
    // the path box stands as high as the category buttons beside it, not the whole strip
    QWidget *yol = tersKategoriWidget(m_yol, [this](const QVariantMap &k) { sec(k); });
    yol->setFixedHeight(40);
    satir->addWidget(yol, 0, Qt::AlignVCenter);
    QList<QWidget *> butonlar;
    for (const QVariant &v : std::as_const(m_cocuklar)) {
        const QVariantMap k = v.toMap();
        auto *b = new KwButton({ false, gorunenAd(k),
            KwIkon::ikon(KwIkon::kategori, KwTema::renk()), QString(), [this, k] { sec(k); }, true });
        b->setObjectName(QStringLiteral("kategori_") + QString::number(kimlik(k)));
        b->setFixedHeight(40);
        butonlar << b;
    }
    satir->addWidget(new KwPadRow(butonlar), 1);
    // The old strip may be the sender of the press that got us here.
    if (QWidget *eski = takeWidget())
        eski->deleteLater();
    // setWidget() deletes a widget the area still holds, so the old strip had to be taken out
    // first for its deletion to wait for the event loop.
    setWidget(icerik);
}
