/*
 * Draws the balance report as a scrolling column of labels: assets with their total, liabilities
 * with theirs, then the balance. The constructor builds the frame and the error area, calls ciz
 * once while there are no figures yet, and starts raporGetir, which awaits the state object and
 * redraws on success. The state is held by shared_ptr so that a running request can outlive the
 * widget.
 */
#include "GenelDurumRaporu.h"

#include "KavDeger.h"
#include "KavMetin.h"
#include "KwListeCercevesi.h"
#include "KwListeParcalari.h"
#include "Ortak.h"
#include "RaporOrtak.h"
#include "Static.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {

QString D(const char *s)
{
    return Static::getLangData(QString::fromUtf8(s));
}

QLabel *etiket(const QString &metin, const char *ad, const QColor &renk = {}, bool kalin = false)
{
    QLabel *l = KwListeParcalari::etiket(metin);
    l->setObjectName(QLatin1String(ad));
    if (renk.isValid())
        l->setStyleSheet(L("color: %1;").arg(renk.name()));
    if (kalin) {
        QFont f = l->font();
        f.setWeight(QFont::DemiBold);
        l->setFont(f);
    }
    return l;
}

QString para(double d)
{
    return Ortak::formatMoney(QVariant(d));
}

} // namespace

GenelDurumRaporu::GenelDurumRaporu(QWidget *parent)
    : QWidget(parent)
    , m_state(std::make_shared<GenelDurumRaporuState>())
{
    setObjectName(L("genelDurumRaporu"));
    auto *cerceve = new KwListeCercevesi(this, D("Genel Durum Raporu"));
    m_hataYeri = KwListeParcalari::hataYeriEkle(cerceve);
    auto *icerik = new QWidget;
    m_kolon = new QVBoxLayout(icerik);
    cerceve->govdeEkle(KwListeCercevesi::kaydirmali(icerik));
    ciz();
    raporGetir();
}

GenelDurumRaporu::~GenelDurumRaporu() = default;

void GenelDurumRaporu::ciz()
{
    // The column is emptied before anything is added, so ciz can run again after a reload without
    // doubling the rows.
    KwListeCercevesi::temizle(m_kolon);
    // zeros that no answer gave are not drawn as figures
    if (!m_state->yuklendi)
        return;
    const auto liste = [this](const QList<QVariantMap> &satirlar, const char *ad) {
        for (const QVariantMap &s : satirlar) {
            auto *satir = new QWidget;
            satir->setObjectName(QLatin1String(ad));
            auto *h = new QHBoxLayout(satir);
            h->setContentsMargins(0, 0, 0, 0);
            const QVariant aciklama = s.value(L("ACIKLAMA"));
            // The stretch of 1 gives the description the spare width and so pushes the amount to
            // the far edge.
            h->addWidget(etiket(KavDeger::bos(aciklama) ? QString() : aciklama.toString(), "aciklama"), 1);
            h->addWidget(etiket(para(RaporOrtak::tutar(s.value(L("TUTAR")))), "tutar"));
            m_kolon->addWidget(satir);
        }
    };
    const auto sagda = [this](QLabel *l) {
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        m_kolon->addWidget(l);
    };
    m_kolon->addWidget(etiket(D("Aktifler"), "aktiflerBasligi", QColor(Qt::blue), true));
    liste(m_state->aktifler, "aktifSatiri");
    sagda(etiket(D("Toplam : ") + para(m_state->aktifToplam), "aktifToplam"));
    m_kolon->addWidget(etiket(D("Pasifler"), "pasiflerBasligi", QColor(Qt::red), true));
    liste(m_state->pasifler, "pasifSatiri");
    sagda(etiket(D("Toplam : ") + para(m_state->pasifToplam), "pasifToplam"));
    const double g = m_state->genelDurum;
    // Green needs a balance above 0; exactly 0 is drawn red like a negative one.
    sagda(etiket(D("Genel Durum : ") + para(g), "genelDurum", g > 0 ? QColor(Qt::darkGreen) : QColor(Qt::red), true));
    m_kolon->addStretch(1);
}

QCoro::Task<void> GenelDurumRaporu::raporGetir()
{
    QPointer<GenelDurumRaporu> ben(this);
    // This copy keeps the state alive across the await. The widget may be gone by then, so no
    // member is touched until ben has been tested.
    const auto durum = m_state;
    const bool oldu = co_await durum->raporGetir();
    if (!ben)
        co_return;
    // Called after success as well as failure, so the error area learns of both. The retry holds a
    // QPointer because it may fire after the page has closed.
    KwListeParcalari::yuklemeHatasiGoster(m_hataYeri, !oldu, [ben] {
        if (ben)
            ben->raporGetir();
    }, { durum->hataNedeni, durum->yuklendi });
    // The column is not redrawn on failure, so figures from an earlier successful run stay on
    // screen.
    if (!oldu) {
        KwListeCercevesi::yuklemeHatasiniKaydet(D("Genel Durum Raporu"), durum->hataNedeni);
        co_return;
    }
    ciz();
}
