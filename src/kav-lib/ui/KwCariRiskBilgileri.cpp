/*
 * Shows a customer's risk figures as a column of rows, with a card below that calls back with the
 * customer reference. The constructor draws the column once without figures and then asks the
 * server; riskBilgileriMetod stores the row or the error text and has ciz build the column again.
 * ciz works from m_durum, m_satir and m_hata alone, so these must be set before it is called. A
 * user without the balance permission gets a hidden, empty panel.
 */
#include "KwCariRiskBilgileri.h"

#include "Ortak.h"

#include "KavHttp.h"
#include "KavJson.h"
#include "KavLocalStorage.h"
#include "KwDil.h"
#include "KwIkon.h"
#include "KwKaydedilmemis.h"
#include "KwListeParcalari.h"
#include "KwTiklanabilir.h"
#include "Static.h"

#include <QJsonDocument>
#include <QLabel>
#include <QLocale>
#include <QPointer>
#include <QVBoxLayout>

KwCariRiskBilgileri::KwCariRiskBilgileri(qint64 customerRef, KwRiskKaynagi kaynak, QWidget *parent)
    : QWidget(parent)
    , m_ref(customerRef)
    , m_kaynak(std::move(kaynak))
    , m_kolon(new QVBoxLayout(this))
{
    setObjectName(QStringLiteral("kwCariRiskBilgileri"));
    m_kolon->setContentsMargins(0, 0, 0, 0);
    ciz();
    riskBilgileriMetod();
}

// Walks the stored permission JSON. A missing level gives an empty map and in the end an invalid
// value, which converts to 0, so anything but a 1 refuses.
bool KwCariRiskBilgileri::bakiyeGorebilir()
{
    const QVariant yetki = KavJson::parse(KavLocalStorage().getLocalStorage(QStringLiteral("yetki")).toUtf8());
    const QVariant deger = yetki.toMap()
                               .value(QStringLiteral("YETKI_ROOT"))
                               .toMap()
                               .value(QStringLiteral("CARI_YETKI"))
                               .toMap()
                               .value(QStringLiteral("CARI_BAKIYELERINI_GOREBILSIN"));
    bool sayi = false;
    return deger.toInt(&sayi) == 1 && sayi;
}

QString KwCariRiskBilgileri::raporTutari(const QVariant &tutar)
{
    // One money format for the whole program; a text may carry a decimal comma.
    QVariant v = tutar;
    if (v.typeId() == QMetaType::QString)
        v = v.toString().replace(QLatin1Char(','), QLatin1Char('.'));
    return Ortak::formatMoney(v, QString(), QString(), QString(), 2);
}

QCoro::Task<IslemSonucu> KwCariRiskBilgileri::riskRaporuIste(qint64 customerRef)
{
    // its own client: the panel may be gone before the answer comes
    KavHttp http;
    const KavHttp::Form form { { QStringLiteral("cari_id"), QString::number(customerRef) } };
    co_return co_await http.httpPost(QStringLiteral("/Raporlar/MusteriRiskRaporu"), form);
}

QCoro::Task<void> KwCariRiskBilgileri::riskBilgileriMetod()
{
    // The panel can be deleted while the request runs; members may be touched only after this
    // pointer is tested.
    QPointer<KwCariRiskBilgileri> ben = this;
    const IslemSonucu cevap = co_await riskRaporuIste(m_ref);
    if (!ben)
        co_return;
    // An empty list is a customer without a risk row: zero is what the ERP holds. Anything
    // else that is not a list of rows is no report.
    const bool liste = cevap.SonucJSON.typeId() == QMetaType::QVariantList;
    const QVariantList satirlar = liste ? cevap.SonucJSON.toList() : QVariantList();
    if (!cevap.basarili() || !liste || (!satirlar.isEmpty() && satirlar.first().typeId() != QMetaType::QVariantMap)) {
        m_durum = Durum::Okunamadi;
        // Clears the row, as the date rows in ciz read it whatever the state is.
        m_satir.clear();
        m_hata = kwOkumaHatasi(Static::getLangData(QStringLiteral("Risk bilgileri okunamadı.")), cevap);
    } else {
        m_durum = Durum::Geldi;
        m_satir = satirlar.isEmpty() ? QVariantMap() : satirlar.first().toMap();
    }
    ciz();
}

// Builds one amount row. The key is both the field of the answer and the object name of the row.
// The widget has no parent until ciz puts it in the column.
QWidget *KwCariRiskBilgileri::kwRiskBilgileri(const QString &label, const QString &key)
{
    auto *satir = new QWidget;
    satir->setObjectName(key);
    auto *s = new QHBoxLayout(satir);
    auto *etiket = new QLabel(label);
    QFont f = etiket->font();
    f.setBold(true);
    etiket->setFont(f);
    s->addWidget(etiket, 1);
    // The dash stays until an answer has been read, so an unknown amount is not mistaken for zero.
    QString metin = QStringLiteral("—");
    if (m_durum == Durum::Geldi) {
        const QVariant v = m_satir.value(key);
        // A formatter given by the caller goes before raporTutari.
        metin = KwListeParcalari::yerelPara(m_kaynak.formatMoney ? m_kaynak.formatMoney(v) : raporTutari(v));
    }
    auto *deger = new QLabel(metin);
    deger->setObjectName(QStringLiteral("deger"));
    s->addWidget(deger);
    return satir;
}

// Empties the column and builds it anew for the present state.
void KwCariRiskBilgileri::ciz()
{
    while (QLayoutItem *i = m_kolon->takeAt(0)) {
        if (i->widget())
            i->widget()->deleteLater();
        delete i;
    }
    // Tested after the old rows are taken out, so no figures remain in the hidden panel.
    if (!bakiyeGorebilir()) {
        setVisible(false);
        return;
    }
    setVisible(true);
    // The rows below are still drawn after a failure, with dashes for the amounts.
    if (m_durum == Durum::Okunamadi) {
        QLabel *hata = KwListeParcalari::etiket(m_hata, QColor(0xb7, 0x1c, 0x1c));
        hata->setObjectName(QStringLiteral("riskHatasi"));
        hata->setWordWrap(true);
        m_kolon->addWidget(hata);
    }
    auto cizgi = [this] {
        auto *c = new QFrame;
        c->setFrameShape(QFrame::HLine);
        m_kolon->addWidget(c);
    };
    // Each pair is a language key for the label and the field of the answer that holds the amount.
    static const std::pair<const char *, const char *> tutarlar[] = {
        { "bakiye_acik_hesap", "BAKIYE" },
        { "bekleyen_siparis", "BEKLEYENSIPARIS" },
        { "cek_senet_toplami", "CEKSENET" },
        { "toplam_risk", "TOPLAMRISK" },
        { "risk_limiti", "RISK_LIMITI" },
        { "toplam_borc", "TOPLAMBORC" },
        { "gunu_gecen_borc", "GUNUGECENBORC" },
        { "faturalanmamis_irsaliye", "FATURALANMAMISIRSALIYE" },
    };
    for (const auto &[anahtar, alan] : tutarlar) {
        m_kolon->addWidget(kwRiskBilgileri(KwDil::metin(QString::fromLatin1(anahtar)), QString::fromLatin1(alan)));
        cizgi();
    }
    // Not static, unlike the amounts: the labels are already translated here and would keep their
    // first language.
    const std::pair<QString, QString> tarihler[] = {
        { Static::getLangData(QStringLiteral("En Eski Borç Tarihi")), QStringLiteral("ENESKIBORC") },
        { Static::getLangData(QStringLiteral("Ortalama Vade Tarihi")), QStringLiteral("ORTALAMA_VADETARIHI") },
    };
    for (const auto &[etiketMetni, alan] : tarihler) {
        auto *satir = new QWidget;
        satir->setObjectName(alan);
        auto *s = new QHBoxLayout(satir);
        auto *etiket = new QLabel(etiketMetni);
        QFont f = etiket->font();
        f.setBold(true);
        etiket->setFont(f);
        s->addWidget(etiket, 1);
        const QVariant v = m_satir.value(alan);
        // A date that is missing or null leaves the field blank; there is no dash as for the
        // amounts.
        auto *deger = new QLabel(v.isValid() && !v.isNull() ? v.toString() : QString());
        deger->setObjectName(QStringLiteral("deger"));
        s->addWidget(deger);
        m_kolon->addWidget(satir);
        cizgi();
    }
    auto *kart = new KwTiklanabilir;
    kart->setObjectName(QStringLiteral("musteri360"));
    // Lets a style sheet paint the background of a custom widget, which Qt otherwise may leave
    // undrawn.
    kart->setAttribute(Qt::WA_StyledBackground);
    auto *k = new QVBoxLayout(kart);
    auto *ikon = new QLabel;
    ikon->setPixmap(KwIkon::pixmap(KwIkon::bina, Qt::white, 32));
    ikon->setAlignment(Qt::AlignCenter);
    k->addWidget(ikon);
    auto *metin = new QLabel(KwDil::metin(QStringLiteral("musteri_360")));
    metin->setAlignment(Qt::AlignCenter);
    k->addWidget(metin);
    connect(kart, &KwTiklanabilir::tiklandi, this, [this] {
        // The reference given last, even when the figures are of the first.
        if (m_kaynak.musteri360Ac)
            m_kaynak.musteri360Ac(m_ref);
    });
    m_kolon->addWidget(kart);
}
