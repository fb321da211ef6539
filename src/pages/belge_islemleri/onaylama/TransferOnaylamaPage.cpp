#include "TransferOnaylamaPage.h"

#include "KavTarih.h"
#include "KwDateTime.h"
#include "KwIkon.h"
#include "KwListeCercevesi.h"
#include "KwSearchBar.h"
#include "KwSelectBox.h"
#include "OnaylamaYetkisi.h"
#include "Static.h"

#include <QApplication>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QPointer>
#include <QShortcut>
#include <QStyledItemDelegate>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

constexpr char16_t itfaiyeIkonu = 0xf8f2; // fire_truck

QString gun(const QVariant &v)
{
    if (v.typeId() == QMetaType::QDateTime)
        return v.toDateTime().toString(QStringLiteral("dd.MM.yyyy"));
    const auto k = KavTarih::oku(v.toString());
    return k ? k->zaman.toString(QStringLiteral("dd.MM.yyyy")) : QString();
}

// A tile: the icon, the title in the transfer's colour and semi-bold, the subtitle below.
class TransferCizici : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter *p, const QStyleOptionViewItem &o, const QModelIndex &i) const override
    {
        QStyleOptionViewItem arka(o);
        initStyleOption(&arka, i);
        arka.text.clear();
        arka.icon = QIcon();
        arka.features &= ~(QStyleOptionViewItem::HasDisplay | QStyleOptionViewItem::HasDecoration);
        // the selection and hover background only; the texts are drawn below
        QStyle *stil = o.widget ? o.widget->style() : QApplication::style();
        stil->drawControl(QStyle::CE_ItemViewItem, &arka, p, o.widget);
        const QRect r = o.rect.adjusted(12, 6, -12, -6);
        const QIcon ikon = i.data(Qt::DecorationRole).value<QIcon>();
        ikon.paint(p, QRect(r.left(), r.center().y() - 12, 24, 24));
        const QRect yazi = r.adjusted(40, 0, 0, 0);
        p->save();
        QFont kalin = o.font;
        kalin.setWeight(QFont::DemiBold);
        p->setFont(kalin);
        p->setPen(i.data(Qt::ForegroundRole).value<QColor>());
        p->drawText(yazi.adjusted(0, 0, 0, -yazi.height() / 2), Qt::AlignLeft | Qt::AlignBottom,
            i.data(Qt::DisplayRole).toString());
        p->setFont(o.font);
        p->setPen(o.palette.color(QPalette::Text));
        p->drawText(yazi.adjusted(0, yazi.height() / 2, 0, 0), Qt::AlignLeft | Qt::AlignTop,
            i.data(TransferOnaylamaPage::AltBaslikRolu).toString());
        p->restore();
        p->setPen(o.palette.color(QPalette::Mid));
        p->drawLine(o.rect.bottomLeft(), o.rect.bottomRight());
    }

    QSize sizeHint(const QStyleOptionViewItem &o, const QModelIndex &) const override
    {
        return { o.rect.width(), 2 * o.fontMetrics.height() + 20 };
    }
};

} // namespace

TransferOnaylamaPage::TransferOnaylamaPage(QWidget *parent)
    : QWidget(parent)
    , m_state(new TransferOnaylamaPageState(this))
{
    setObjectName(QStringLiteral("transferOnaylamaPage"));
    auto *cerceve = new KwListeCercevesi(this, Static::getLangData(QStringLiteral("Transfer Onaylama")));
    cerceve->filtreButonu(KwIkon::filtre, palette().color(QPalette::Highlight));

    KwSearchBar::Ayarlar a;
    a.onChanged = [this](const QString &t) { m_state->aramaMetni = t; };
    a.onSubmit = [this](const QString &t) {
        m_state->aramaMetni = t;
        m_state->depoTransferFisleriGetir();
    };
    m_arama = cerceve->aramaEkle(a, QStringLiteral("aramaCubugu"));

    m_liste = new QListWidget;
    m_liste->setObjectName(QStringLiteral("transferListesi"));
    m_liste->setItemDelegate(new TransferCizici(m_liste));
    m_liste->setFrameShape(QFrame::NoFrame);
    m_liste->setUniformItemSizes(true);
    // a click or Enter opens the tile; activation alone would need a double click on some styles
    connect(m_liste, &QListWidget::itemClicked, this, [this](QListWidgetItem *i) { ac(i); });
    for (const QKeySequence tus : { QKeySequence(Qt::Key_Return), QKeySequence(Qt::Key_Enter) })
        new QShortcut(
            tus, m_liste, [this] { ac(m_liste->currentItem()); }, Qt::WidgetShortcut);
    auto *hataYeri = new QWidget;
    m_hataYeri = new QVBoxLayout(hataYeri);
    m_hataYeri->setContentsMargins(0, 0, 0, 0);
    cerceve->kolon()->addWidget(hataYeri);
    cerceve->govdeEkle(m_liste);

    KwListeCercevesi::Cekmece c;
    c.ikon = false;
    c.tamam = [this] { m_state->depoTransferFisleriGetir(); };
    cekmeceAlanlari(cerceve->cekmeceKur(c));
    m_cekmece = cerceve->cekmece();

    connect(m_state, &TransferOnaylamaPageState::degisti, this, &TransferOnaylamaPage::ciz);
    // after the opener has put the page on screen, so a refusal can close it
    QTimer::singleShot(0, this, [this] { baslat(); });
}

QCoro::Task<void> TransferOnaylamaPage::baslat()
{
    QPointer<TransferOnaylamaPage> ben(this);
    const bool yetkili = co_await OnaylamaYetkisi::denetle(this, QStringLiteral("TRANSFER_ONAYLAMA"));
    if (!ben || !yetkili)
        co_return;
    m_state->depolariGetir();
    co_await m_state->depoTransferFisleriGetir();
}

QColor TransferOnaylamaPage::renk(const QVariantMap &transfer)
{
    return TransferOnaylamaPageState::oneriMi(transfer) ? QColor(0x9E, 0x9E, 0x9E) : QColor(0x21, 0x96, 0xF3);
}

void TransferOnaylamaPage::cekmeceAlanlari(QVBoxLayout *k)
{
    const QVariantList durumlar = Static::staticListe().value(QStringLiteral("DEPO_TRANSFER_AMBAR_DURUM"));
    auto *statu = new KwSelectBox(Static::getLangData(QStringLiteral("Statü")), durumlar,
        m_state->filtre.value(QStringLiteral("statu")), QStringLiteral("ID"), QStringLiteral("ADI"),
        [this](const QVariant &v) {
            if (v.isValid() && !v.isNull())
                m_state->statuSec(v.toInt());
        });
    statu->setObjectName(QStringLiteral("statuSecimi"));
    m_statu = statu;
    k->addWidget(statu);
    KwListeCercevesi::ayracEkle(k);
    for (const char *anahtar : { "tarih1", "tarih2" }) {
        const QString ad = QLatin1String(anahtar);
        KwDateTime::Ayarlar t;
        const auto okunan = KavTarih::oku(m_state->filtre.value(ad).toString());
        t.value = okunan ? okunan->zaman.date() : QDate();
        t.title = new QLabel(Static::getLangData(
            ad == QLatin1String("tarih1") ? QStringLiteral("baslangic_tarihi") : QStringLiteral("bitis_tarihi")));
        t.onChanged = [this, ad](const QVariant &v) {
            if (v.typeId() == QMetaType::QDate)
                m_state->tarihSec(ad, v.toDate());
        };
        auto *alan = new KwDateTime(t);
        alan->setObjectName(ad);
        k->addWidget(alan);
        KwListeCercevesi::ayracEkle(k);
    }
}

void TransferOnaylamaPage::ac(QListWidgetItem *i)
{
    if (i)
        m_state->onaylama(this, i->data(TransferRolu).toMap());
}

void TransferOnaylamaPage::ciz()
{
    m_statu->altBaslikEtiketi()->setText(
        KwSelectBox::altBaslik(Static::staticListe().value(QStringLiteral("DEPO_TRANSFER_AMBAR_DURUM")),
            m_state->filtre.value(QStringLiteral("statu")), QStringLiteral("ID"), QStringLiteral("ADI")));
    KwListeCercevesi::temizle(m_hataYeri);
    if (m_state->yuklenemedi())
        KwListeCercevesi::yuklemeHatasiEkle(
            m_hataYeri, [this] { m_state->depoTransferFisleriGetir(); },
            { m_state->hataNedeni(), !m_state->transferler().isEmpty() });
    m_liste->clear();
    for (const QVariantMap &t : m_state->transferler()) {
        auto *i = new QListWidgetItem(m_state->depoAdiGetir(t.value(QStringLiteral("SOURCEINDEX")))
            + QStringLiteral(" -> ") + m_state->depoAdiGetir(t.value(QStringLiteral("DESTINDEX"))));
        const QColor c = renk(t);
        i->setForeground(c);
        i->setIcon(KwIkon::ikon(itfaiyeIkonu, c));
        const QString alt = gun(t.value(QStringLiteral("DATE_"))) + QStringLiteral(" | ")
            + t.value(QStringLiteral("FICHENO")).toString();
        i->setData(AltBaslikRolu, alt);
        i->setData(TransferRolu, t);
        m_liste->addItem(i);
    }
}
