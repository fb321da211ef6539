/*
 * Asks the service for the stock figures of one product and shows them as a scrolling list of
 * captions and values. The page opens with a waiting text while the request runs; a usable answer
 * is stored, drawn as rows and brought to the front. The row table decides which fields appear and
 * in what order, and both the drawing and the value formatting work from its field names.
 */
#include "MalzemeDurumPage.h"

#include "KavHttp.h"
#include "KwAppBar.h"
#include "KwTema.h"
#include "Ortak.h"
#include "Static.h"

#include <QFrame>
#include <QLabel>
#include <QPointer>
#include <QScrollArea>
#include <QStackedLayout>
#include <QVBoxLayout>

MalzemeDurumPage::MalzemeDurumPage(QVariantMap urun, QWidget *parent) : QWidget(parent), m_urun(std::move(urun))
{
    setObjectName(QStringLiteral("malzemeDurumPage"));
    auto *l = new QVBoxLayout(this);
    // A product without a name gets an empty title.
    const QVariant ad = m_urun.value(QStringLiteral("NAME"));
    l->addWidget(new KwAppBar(this, ad.isNull() ? QString() : ad.toString(), KwAppBar::Gorunum::Sade));
    // The order of adding matters: the waiting text becomes index 0 and the list index 1, and
    // ciz() switches to 1 by number.
    m_yigin = new QStackedLayout;
    auto *bekle = new QLabel(Static::getLangData(QStringLiteral("veri_bekleniyor")));
    bekle->setObjectName(QStringLiteral("veriBekleniyor"));
    bekle->setAlignment(Qt::AlignCenter);
    m_yigin->addWidget(bekle);
    auto *kaydirma = new QScrollArea;
    kaydirma->setObjectName(QStringLiteral("durumListesi"));
    // Lets the content follow the width of the scroll area and grow with the rows added later.
    kaydirma->setWidgetResizable(true);
    auto *icerik = new QWidget;
    m_satirlar = new QVBoxLayout(icerik);
    kaydirma->setWidget(icerik);
    m_yigin->addWidget(kaydirma);
    l->addLayout(m_yigin, 1);
    // Called last because it relies on the stack and the row layout. It runs up to its first wait
    // inside the constructor and finishes later from the event loop.
    malzemeDurumRaporuMetod();
}

// Built on the first call and kept until the program ends, so the returned reference stays valid.
// A row added here appears on the page without further changes, provided that the answer carries
// its field and the caption key has a translation.
const QList<QPair<QString, QString>> &MalzemeDurumPage::alanlar()
{
    static const QList<QPair<QString, QString>> l{
        {QStringLiteral("md_rezerve_miktari"), QStringLiteral("SATIS_REZERVE_MIKTAR")},
        {QStringLiteral("md_satinalma_siparis_miktari"), QStringLiteral("SATINALMA_SIPARIS_MIKTARI")},
        {QStringLiteral("md_sevkedilen_satinalma_siparis_miktari"), QStringLiteral("SEVKEDILEN_SATINALMA_SIPARIS_MIKTARI")},
        {QStringLiteral("md_uretimden_giris_miktari"), QStringLiteral("URETIMDEN_GIRIS_FISI_MIKTARI")},
        {QStringLiteral("md_satis_siparis_miktari"), QStringLiteral("SATIS_SIPARIS_MIKTARI")},
        {QStringLiteral("md_sevkedilen_siparis_miktari"), QStringLiteral("SEVKEDILEN_SIPARIS_MIKTARI")},
        {QStringLiteral("md_sarf_fire_miktari"), QStringLiteral("SARF_FIRE_MIKTARI")},
        {QStringLiteral("md_devir_fisi_miktari"), QStringLiteral("DEVIR_FISI_MIKTARI")},
        {QStringLiteral("md_ortalama_maliyet"), QStringLiteral("ORTALAMA_MALIYET")},
        {QStringLiteral("md_avgcurrval"), QStringLiteral("AVGCURRVAL")},
        {QStringLiteral("md_satinalma_miktari"), QStringLiteral("SATINALMA_MIKTARI")},
        {QStringLiteral("md_satinalma_tutari"), QStringLiteral("SATINALMA_TUTARI")},
        {QStringLiteral("md_purcurr"), QStringLiteral("PURCURR")},
        {QStringLiteral("md_satis_miktari"), QStringLiteral("SATIS_MIKTARI")},
        {QStringLiteral("md_satis_tutari"), QStringLiteral("SATIS_TUTARI")},
        {QStringLiteral("md_salcurr"), QStringLiteral("SALCURR")},
        {QStringLiteral("md_son_hareket_tarihi"), QStringLiteral("LASTTRDATE")},
        {QStringLiteral("md_kalan_stok_miktari"), QStringLiteral("KALAN_STOK_MIKTARI")},
        {QStringLiteral("md_ambar_giris_miktari"), QStringLiteral("AMBAR_GIRIS_MIKTARI")},
        {QStringLiteral("md_ambar_cikis_miktari"), QStringLiteral("AMBAR_CIKIS_MIKTARI")},
        {QStringLiteral("md_sayim_fazlasi_fisi"), QStringLiteral("SAYIM_FAZLASI_FISI")},
        {QStringLiteral("md_sayim_eksigi_fisi"), QStringLiteral("SAYIM_EKSIGI_FISI")},
    };
    return l;
}

// A missing or null figure is shown as a formatted 0, so it looks the same as a real zero. The
// last movement date is the exception: it skips the money format and is left empty when absent.
QString MalzemeDurumPage::deger(const QVariantMap &durum, const QString &alan)
{
    const QVariant v = durum.value(alan);
    if (alan == QLatin1String("LASTTRDATE"))
        return v.isValid() && !v.isNull() ? v.toString() : QString();
    return Ortak::formatMoney(v.isValid() && !v.isNull() ? v : QVariant(0));
}

QCoro::Task<void> MalzemeDurumPage::malzemeDurumRaporuMetod()
{
    QPointer<MalzemeDurumPage> self(this);
    const QVariant ref = m_urun.value(QStringLiteral("LOGICALREF"));
    // A number or its text: the decimal text either way (123.0 read as 123).
    QString metin = ref.toString();
    // Only whole numbers are rewritten: 123.0 and the text "123.0" both become 123, while 12.5 or
    // a text that is no number keeps its own form. Going through qint64 also writes large
    // references as plain digits without an exponent.
    bool sayi = false;
    const double d = ref.toDouble(&sayi);
    if (sayi && d == qint64(d))
        metin = QString::number(qint64(d));
    KavHttp http;
    KavHttp::Form form;
    form.insert(QStringLiteral("malzemeID"), metin);
    // The page can be closed during this wait; in that case nothing is stored and the signal is
    // not sent.
    const IslemSonucu cevap = co_await http.httpPost(QStringLiteral("/Malzeme/MalzemeDurum"), form);
    if (!self)
        co_return;
    // Code 1, a list and at least one row are all required, and only the first row is used.
    // Otherwise m_durum stays as it was and the waiting text remains on screen.
    if (cevap.kod() == 1 && cevap.SonucJSON.typeId() == QMetaType::QVariantList && !cevap.SonucJSON.toList().isEmpty()) {
        m_durum = cevap.SonucJSON.toList().first().toMap();
        // Needs m_durum to be set already, since drawing reads it without a check.
        ciz();
    }
    // Sent after a failed read too: it tells that the request is over, and durum() tells whether
    // there are figures.
    Q_EMIT yuklendi();
}

void MalzemeDurumPage::ciz()
{
    for (const auto &a : alanlar()) {
        auto *baslik = new QLabel(Static::getLangData(a.first));
        auto *d = new QLabel(deger(*m_durum, a.second));
        // Makes each value findable by its field, for example deger_PURCURR.
        d->setObjectName(QStringLiteral("deger_") + a.second);
        d->setStyleSheet(QStringLiteral("font-weight: bold; color: %1").arg(KwTema::css(KwTema::renk())));
        m_satirlar->addWidget(baslik);
        m_satirlar->addWidget(d);
        auto *c = new QFrame;
        c->setFrameShape(QFrame::HLine);
        c->setFrameShadow(QFrame::Sunken);
        m_satirlar->addWidget(c);
    }
    // Takes up the spare height below the last row, so a tall window does not spread the rows
    // apart.
    m_satirlar->addStretch(1);
    // The list comes to the front only once it is complete, replacing the waiting text.
    m_yigin->setCurrentIndex(1);
}
