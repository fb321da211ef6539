/*
 * Lists the amount of one product per warehouse, leaving out warehouses the user has no right to.
 * The constructor starts stokDepoDurumGetir(), which takes the rows handed in or asks the service,
 * passes them through suz(), keeps the result in m_satirlar, has ciz() draw it and emits
 * yuklendi(). With rows handed in nothing suspends, so the signal is emitted before the
 * constructor returns and a later listener must read satirlar() instead.
 */
#include "StokDepoDurumPage.h"

#include "BllDepo.h"
#include "BllStokKarti.h"
#include "KavLocalStorage.h"
#include "KwListeCercevesi.h"
#include "Ortak.h"
#include "Static.h"

#include <QLabel>
#include <QListWidget>
#include <QPointer>
#include <QVBoxLayout>

StokDepoDurumPage::StokDepoDurumPage(std::optional<QVariantMap> urun, std::optional<QVariantList> depolar,
                                     QWidget *parent)
    : QWidget(parent), m_urun(std::move(urun)), m_verilen(std::move(depolar)), m_liste(new QListWidget)
{
    setObjectName(QStringLiteral("stokDepoDurumPage"));
    auto *cerceve = new KwListeCercevesi(this, Static::getLangData(QStringLiteral("stok_depo_durum")));
    m_liste->setObjectName(QStringLiteral("depoListesi"));
    cerceve->govdeEkle(m_liste);
    stokDepoDurumGetir();
}

QVariantList StokDepoDurumPage::suz(const QVariantList &satirlar, qint64 authId, const QList<qint64> &yetkiliNumaralar)
{
    if (authId == 1 || yetkiliNumaralar.isEmpty())
        return satirlar;
    QVariantList l;
    for (const QVariant &v : satirlar) {
        // Once filtering applies, a row without a warehouse number is dropped. With numbers 1 and
        // 3 authorised, rows of warehouses 1, 2 and 3 come out as 1 and 3, in their old order.
        const QVariant no = v.toMap().value(QStringLiteral("WAREHOUSE_NUMBER"));
        if (no.isValid() && !no.isNull() && yetkiliNumaralar.contains(no.toLongLong()))
            l << v;
    }
    return l;
}

QCoro::Task<void> StokDepoDurumPage::stokDepoDurumGetir()
{
    QPointer<StokDepoDurumPage> self(this);
    QList<qint64> numaralar;
    for (const QVariantMap &d : BllDepo().yetkiliDepolariGetir())
        numaralar << d.value(QStringLiteral("NR"), 0).toLongLong();
    QVariantList satirlar;
    // An empty list handed in counts as none, and the service is asked.
    if (m_verilen && !m_verilen->isEmpty()) {
        satirlar = *m_verilen;
    } else {
        // -1 stands for no product at all; a LOGICALREF that does not read as a whole number gives
        // 0.
        const qint64 ref = m_urun ? m_urun->value(QStringLiteral("LOGICALREF")).toString().toLongLong() : -1;
        BllStokKarti stok;
        const QVariant cevap = co_await stok.stokDepoDurumlariGetir(ref);
        // The page may be closed during the request; from here on its members are used only if it
        // still exists.
        if (!self)
            co_return;
        // A failed request gives no list, and the page stays empty.
        if (cevap.typeId() == QMetaType::QVariantList)
            satirlar = cevap.toList();
    }
    const qint64 authId = KavLocalStorage().storagePersonelGetirMapped().value(QStringLiteral("AUTH_ID")).toLongLong();
    m_satirlar = suz(satirlar, authId, numaralar);
    ciz();
    Q_EMIT yuklendi();
}

void StokDepoDurumPage::ciz()
{
    m_liste->clear();
    m_liste->setStyleSheet(QStringLiteral("QListWidget::item { border-bottom: 1px solid #e0e0e0; }"));
    if (m_satirlar.isEmpty()) {
        // nothing to show is said, not left a blank box
        auto *bos = new QListWidgetItem(Static::getLangData(QStringLiteral("Kayıt bulunamadı")), m_liste);
        bos->setTextAlignment(Qt::AlignCenter);
        // Without flags the notice cannot be selected. It is an item of the list widget only, so
        // satirlar() stays empty.
        bos->setFlags(Qt::NoItemFlags);
        return;
    }
    for (const QVariant &v : m_satirlar) {
        const QVariantMap s = v.toMap();
        auto *w = new QWidget;
        auto *satir = new QHBoxLayout(w);
        auto *ad = new QLabel(QStringLiteral("<b>%1</b>").arg(s.value(QStringLiteral("WAREHOUSE_NAME")).toString().toHtmlEscaped()));
        satir->addWidget(ad, 1);
        const QVariant birim = s.value(QStringLiteral("UNITSETLINE_NAME"));
        satir->addWidget(new QLabel(Ortak::formatMoney(s.value(QStringLiteral("AMOUNT"))) + QLatin1Char(' ')
                                    + (birim.isNull() ? QString() : birim.toString())));
        auto *oge = new QListWidgetItem(m_liste);
        // A list row does not take its height from the widget set on it; without this hint the
        // labels would be cut off.
        oge->setSizeHint(w->sizeHint());
        m_liste->setItemWidget(oge, w);
    }
}
