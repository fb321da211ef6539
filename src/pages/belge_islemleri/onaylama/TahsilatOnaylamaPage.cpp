#include "TahsilatOnaylamaPage.h"

#include "KavJson.h"
#include "KavTarih.h"
#include "KwDateTime.h"
#include "KwIkon.h"
#include "KwListeCercevesi.h"
#include "KwSayiAlani.h"
#include "KwSearchBar.h"
#include "KwTiklanabilir.h"
#include "OnaylamaYetkisi.h"
#include "Ortak.h"
#include "Static.h"

#include <QComboBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

constexpr char16_t ekleIkonu = 0xe145; // add
constexpr char16_t menuIkonu = 0xe5d2; // menu

QString metin(const QVariant &v)
{
    return v.isNull() || !v.isValid() ? QString() : v.toString();
}

QString gun(const QVariant &v)
{
    const auto k = KavTarih::oku(metin(v));
    return k ? k->zaman.toString(QStringLiteral("dd.MM.yyyy")) : QString();
}

} // namespace

TahsilatOnaylamaPage::TahsilatOnaylamaPage(QWidget *parent)
    : QWidget(parent)
    , m_state(new TahsilatOnaylamaPageState(this))
{
    setObjectName(QStringLiteral("tahsilatOnaylamaPage"));
    auto *cerceve = new KwListeCercevesi(this, Static::getLangData(QStringLiteral("Tahsilat Onaylama")));
    cerceve->filtreButonu(menuIkonu, palette().color(QPalette::WindowText));

    KwSearchBar::Ayarlar a;
    a.onChanged = [this](const QString &t) { m_state->aranan = t; };
    a.onSubmit = [this](const QString &t) {
        m_state->aranan = t;
        m_state->tempTahsilatOdemeListesiMetod();
    };
    cerceve->aramaEkle(a, QStringLiteral("aramaAlani"));
    m_liste = cerceve->listeEkle();

    KwListeCercevesi::Cekmece c;
    c.tamam = [this] { m_state->tempTahsilatOdemeListesiMetod(); };
    cekmeceAlanlari(cerceve->cekmeceKur(c));
    m_cekmece = cerceve->cekmece();

    connect(m_state, &TahsilatOnaylamaPageState::degisti, this, &TahsilatOnaylamaPage::ciz);
    ciz();
    // after the opener has put the page on screen, so a refusal can close it
    QTimer::singleShot(0, this, [this] { baslat(); });
}

QCoro::Task<void> TahsilatOnaylamaPage::baslat()
{
    QPointer<TahsilatOnaylamaPage> ben(this);
    const bool yetkili = co_await OnaylamaYetkisi::denetle(this, QStringLiteral("TAHSILAT_ONAYLAMA"));
    if (ben && yetkili)
        co_await m_state->tempTahsilatOdemeListesiMetod();
}

void TahsilatOnaylamaPage::cekmeceAlanlari(QVBoxLayout *k)
{
    const auto secim = [this, k](const QString &baslik, const char *liste, const char *anahtar) {
        k->addWidget(new QLabel(baslik));
        const QString ad = QLatin1String(anahtar);
        auto *c = KwListeCercevesi::secimKutusu(Static::staticListe().value(QLatin1String(liste)),
            m_state->filtre.value(ad), [this, ad](const QVariant &id) { m_state->filtre.insert(ad, id.toInt()); });
        c->setObjectName(ad);
        k->addWidget(c);
    };
    secim(Static::getLangData(QStringLiteral("Tahsilat Türü")), "TAHSILAT_TURLERI", "mType");
    KwListeCercevesi::ayracEkle(k);
    secim(Static::getLangData(QStringLiteral("Onay Durumu")), "ONAY_DURUM_TURLERI", "status");
    for (const char *anahtar : { "tarih1", "tarih2" }) {
        KwListeCercevesi::ayracEkle(k);
        const QString ad = QLatin1String(anahtar);
        KwDateTime::Ayarlar a;
        a.value = m_state->filtre.value(ad).toDateTime().date();
        a.title = new QLabel(ad == QLatin1String("tarih1") ? Static::getLangData(QStringLiteral("Başlangıç Tarihi"))
                                                           : Static::getLangData(QStringLiteral("Bitiş Tarihi")));
        a.onChanged = [this, ad](const QVariant &v) {
            // a date that does not read keeps the one the filter had
            if (v.typeId() == QMetaType::QDate && v.toDate().isValid()) {
                const QTime saat = m_state->filtre.value(ad).toDateTime().time();
                m_state->filtre.insert(ad, QDateTime(v.toDate(), saat));
            }
        };
        auto *t = new KwDateTime(a);
        t->setObjectName(ad);
        k->addWidget(t);
    }
}

QWidget *TahsilatOnaylamaPage::kayitSatiri(int index, const QVariantMap &s)
{
    auto *w = new KwTiklanabilir;
    w->setObjectName(QStringLiteral("tahsilatKaydi"));
    auto *satir = new QHBoxLayout(w);
    const bool bekliyor = TahsilatOnaylamaPageState::bekliyor(s);
    if (bekliyor) {
        auto *tutar = new QWidget;
        tutar->setFixedWidth(128);
        auto *tk = new QVBoxLayout(tutar);
        tk->setContentsMargins(0, 0, 0, 0);
        tk->addWidget(new QLabel(Static::getLangData(QStringLiteral("Tutar"))));
        KwSayiAlani::Ayarlar a;
        a.deger = s.value(QStringLiteral("TOTAL")).toDouble();
        a.sifirOlmaz = true;
        a.basIkon = KwIkon::ikon(TahsilatOnaylamaPageState::iconGetir(s), TahsilatOnaylamaPageState::iconRengi(s));
        a.degisti = [this, index](double d) { m_state->tutarYaz(index, d); };
        a.onSubmit = [this, index](double) { m_state->tahsilatTutarGuncelle(this, index); };
        auto *alan = new KwSayiAlani(a);
        alan->setObjectName(QStringLiteral("tutarAlani"));
        tk->addWidget(alan);
        satir->addWidget(tutar);
    }
    auto *orta = new QVBoxLayout;
    auto *baslik = new QLabel(TahsilatOnaylamaPageState::baslik(s));
    baslik->setObjectName(QStringLiteral("kayitBasligi"));
    baslik->setStyleSheet(QStringLiteral("color: %1;").arg(TahsilatOnaylamaPageState::onayRenkGetir(s).name()));
    orta->addWidget(baslik);
    auto *tutarSatiri = new QLabel(Ortak::formatMoney(s.value(QStringLiteral("TOTAL"), 0)) + QStringLiteral(" | ")
        + metin(s.value(QStringLiteral("M_TYPE_NAME"))) + QLatin1Char(' ')
        + metin(s.value(QStringLiteral("CP_TYPENAME"))));
    tutarSatiri->setStyleSheet(QStringLiteral("font-weight: bold;"));
    orta->addWidget(tutarSatiri);
    auto *giren = new QHBoxLayout;
    auto *arti = new QLabel;
    arti->setPixmap(KwIkon::pixmap(ekleIkonu, palette().color(QPalette::WindowText), 14));
    giren->addWidget(arti);
    QString kim = metin(s.value(QStringLiteral("CREATED_USER_DEF")));
    if (kim.isEmpty())
        kim = Static::getLangData(QStringLiteral("Belirtilmemiş"));
    giren->addWidget(new QLabel(kim + QStringLiteral(" - ") + gun(s.value(QStringLiteral("CREATED_DATE")))), 1);
    orta->addLayout(giren);
    satir->addLayout(orta, 1);
    if (bekliyor) {
        auto *onay
            = KwListeCercevesi::ikonButonu(QStringLiteral("onaylaButonu"), KwIkon::onay, QColor(0x21, 0x96, 0xF3));
        onay->setToolTip(Static::getLangData(QStringLiteral("Onayla")));
        connect(onay, &QToolButton::clicked, this, [this, s] { m_state->tahsilatOdemeOnayla(this, s); });
        satir->addWidget(onay);
        auto *ret
            = KwListeCercevesi::ikonButonu(QStringLiteral("reddetButonu"), KwIkon::iptal, QColor(0xF4, 0x43, 0x36));
        ret->setToolTip(Static::getLangData(QStringLiteral("Reddet")));
        connect(ret, &QToolButton::clicked, this, [this, s] { m_state->tahsilatOdemeReddet(this, s); });
        satir->addWidget(ret);
        connect(w, &KwTiklanabilir::tiklandi, this, [this, s] { m_state->tahsilatOdemeDuzenle(this, s); });
    } else {
        auto *son = new QVBoxLayout;
        auto *kalem = new QLabel;
        kalem->setObjectName(QStringLiteral("kalemIkonu"));
        kalem->setPixmap(KwIkon::pixmap(KwIkon::duzenle, palette().color(QPalette::WindowText), 18));
        son->addWidget(kalem, 0, Qt::AlignRight);
        son->addWidget(new QLabel(gun(s.value(QStringLiteral("LAST_MODIFIED_DATE")))));
        satir->addLayout(son);
    }
    return w;
}

void TahsilatOnaylamaPage::ciz()
{
    KwListeCercevesi::temizle(m_liste);
    if (m_state->yuklenemedi())
        KwListeCercevesi::yuklemeHatasiEkle(m_liste, [this] { m_state->tempTahsilatOdemeListesiMetod(); },
            { m_state->hataNedeni(), !m_state->kayitlar().isEmpty() });
    const QList<QVariantMap> &kayitlar = m_state->kayitlar();
    for (int i = 0; i < kayitlar.size(); ++i) {
        if (i > 0)
            KwListeCercevesi::ayracEkle(m_liste);
        m_liste->addWidget(kayitSatiri(i, kayitlar.at(i)));
    }
    m_liste->addStretch();
}
