#include "BelgeListesiTahsilatPage.h"

#include "KwDateTime.h"
#include "KwIkon.h"
#include "KwSayfaBasligi.h"
#include "KwSearchBar.h"
#include "Static.h"
#include "TahsilatSatiri.h"

#include <QComboBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

constexpr char16_t gonderIkonu = 0xe163; // send

bool ayarAcik(const char *ad, bool varsayilan)
{
    const QVariant v = Static::ayarlarJsonSistem().value(QLatin1String(ad));
    if (!v.isValid() || v.isNull())
        return varsayilan;
    if (v.typeId() == QMetaType::QString)
        return v.toString() == QLatin1String("true") || v.toString() == QLatin1String("1");
    return v.toBool();
}

QWidget *kaydirmali(QVBoxLayout **icerik)
{
    auto *w = new QWidget;
    *icerik = new QVBoxLayout(w);
    auto *alan = new QScrollArea;
    alan->setFrameShape(QFrame::NoFrame);
    alan->setWidgetResizable(true);
    alan->setWidget(w);
    return alan;
}

void temizle(QVBoxLayout *l)
{
    while (QLayoutItem *i = l->takeAt(0)) {
        delete i->widget();
        delete i;
    }
}

} // namespace

BelgeListesiTahsilatPage::BelgeListesiTahsilatPage(QWidget *parent)
    : QWidget(parent)
    , m_state(new BelgeListesiTahsilatPageState(this))
{
    setObjectName(QStringLiteral("belgeListesiTahsilatPage"));
    auto *kok = new QHBoxLayout(this);
    kok->setContentsMargins(0, 0, 0, 0);
    auto *ana = new QVBoxLayout;
    kok->addLayout(ana, 1);
    auto *baslik = new KwSayfaBasligi(Static::getLangData(QStringLiteral("TahsilatlarPage")));
    auto *kontrol = new QToolButton;
    kontrol->setObjectName(QStringLiteral("kontrolButonu"));
    kontrol->setText(Static::getLangData(QStringLiteral("Kontrol")));
    kontrol->setAutoRaise(true);
    connect(kontrol, &QToolButton::clicked, this, [this] { m_state->kontrol(this); });
    baslik->eylemEkle(kontrol);
    auto *ayrac = new QFrame;
    ayrac->setFrameShape(QFrame::VLine);
    baslik->eylemEkle(ayrac);
    auto *gonder = new QToolButton;
    gonder->setObjectName(QStringLiteral("gonderButonu"));
    gonder->setAutoRaise(true);
    gonder->setIcon(KwIkon::ikon(gonderIkonu, palette().color(QPalette::Highlight)));
    connect(gonder, &QToolButton::clicked, this, [this] { m_state->gonder(this); });
    baslik->eylemEkle(gonder);
    ana->addWidget(baslik);

    auto *sekmeler = new QTabWidget;
    sekmeler->setObjectName(QStringLiteral("sekmeler"));
    auto *yerel = new QWidget;
    auto *yk = new QVBoxLayout(yerel);
    yk->addWidget(aramaCubugu(false));
    yk->addWidget(kaydirmali(&m_yerel), 1);
    auto *erp = new QWidget;
    auto *ek = new QVBoxLayout(erp);
    ek->addWidget(aramaCubugu(true));
    ek->addWidget(kaydirmali(&m_erp), 1);
    sekmeler->addTab(yerel, QStringLiteral("Local"));
    sekmeler->addTab(erp, QStringLiteral("ERP"));
    ana->addWidget(sekmeler, 1);
    m_cekmece = cekmeceYap();
    m_cekmece->setVisible(false);
    kok->addWidget(m_cekmece);

    connect(m_state, &BelgeListesiTahsilatPageState::degisti, this, &BelgeListesiTahsilatPage::ciz);
    m_state->tahsilatListesiGetir();
}

KwSearchBar *BelgeListesiTahsilatPage::aramaCubugu(bool erp)
{
    KwSearchBar::Ayarlar a;
    a.text = BelgeListesiTahsilatPageState::aranan();
    const QColor renk = palette().color(QPalette::Highlight);
    a.icons = { { KwIkon::ikon(erp ? KwIkon::takvim : KwIkon::filtre, renk), renk,
        erp ? QStringLiteral("iconTakvim") : QStringLiteral("iconFiltre") } };
    a.onChanged = [this](const QString &t) {
        BelgeListesiTahsilatPageState::aranan() = t;
        for (KwSearchBar *b : std::as_const(m_aramalar))
            if (b->alan()->text() != t)
                b->alan()->setText(t);
    };
    a.onSubmit = [this, erp](const QString &t) {
        BelgeListesiTahsilatPageState::aranan() = t;
        if (erp)
            m_state->onlineTahsilatListesiGetir();
        else
            m_state->tahsilatListesiGetir();
    };
    a.onIconPressed = [this](const QString &) { m_cekmece->setVisible(true); };
    auto *b = new KwSearchBar(a);
    b->setObjectName(erp ? QStringLiteral("erpArama") : QStringLiteral("yerelArama"));
    m_aramalar << b;
    return b;
}

QFrame *BelgeListesiTahsilatPage::cekmeceYap()
{
    auto *f = new QFrame;
    f->setObjectName(QStringLiteral("filtreCekmecesi"));
    f->setFrameShape(QFrame::StyledPanel);
    f->setFixedWidth(300);
    auto *k = new QVBoxLayout(f);
    auto *ust = new QHBoxLayout;
    auto *ikon = new QLabel;
    ikon->setPixmap(KwIkon::pixmap(KwIkon::filtre, palette().color(QPalette::Highlight), 20));
    ust->addWidget(ikon);
    ust->addWidget(new QLabel(Static::getLangData(QStringLiteral("Filtre"))), 1);
    auto *tamam = new QToolButton;
    tamam->setObjectName(QStringLiteral("filtreTamam"));
    tamam->setIcon(KwIkon::ikon(KwIkon::onay, palette().color(QPalette::Highlight)));
    connect(tamam, &QToolButton::clicked, this, [this] {
        m_cekmece->setVisible(false);
        m_state->tahsilatListesiGetir();
    });
    ust->addWidget(tamam);
    k->addLayout(ust);
    const auto secim = [this, k](const char *liste, const char *anahtar) {
        auto *c = new QComboBox;
        c->setObjectName(QLatin1String(anahtar));
        for (const QVariant &v : Static::staticListe().value(QLatin1String(liste))) {
            const QVariantMap m = v.toMap();
            c->addItem(m.value(QStringLiteral("NAME")).toString(), m.value(QStringLiteral("ID")));
            if (m.value(QStringLiteral("ID")).toLongLong()
                == m_state->filtre.value(QLatin1String(anahtar)).toLongLong())
                c->setCurrentIndex(c->count() - 1);
        }
        const QString ad = QLatin1String(anahtar);
        connect(c, &QComboBox::currentIndexChanged, this,
            [this, c, ad](int) { m_state->filtre.insert(ad, c->currentData().toLongLong()); });
        k->addWidget(c);
    };
    secim("GONDERILME_TURLERI", "IS_SYNC");
    secim("TAHSILAT_TURLERI", "M_TYPE");
    for (const char *anahtar : { "TARIH", "TARIH2" }) {
        const QString ad = QLatin1String(anahtar);
        KwDateTime::Ayarlar a;
        a.value = m_state->filtre.value(ad).toDateTime().date();
        a.title = new QLabel(ad == QLatin1String("TARIH") ? Static::getLangData(QStringLiteral("Başlangıç Tarihi"))
                                                          : Static::getLangData(QStringLiteral("Bitiş Tarihi")));
        a.onChanged = [this, ad](const QVariant &v) {
            // a cleared field keeps the date it had
            if (v.typeId() == QMetaType::QDate && v.toDate().isValid()) {
                m_state->filtre.insert(ad, QDateTime(v.toDate(), QTime(0, 0)));
                m_state->onlineTahsilatListesiGetir();
            }
        };
        k->addWidget(new KwDateTime(a));
    }
    k->addStretch();
    return f;
}

void BelgeListesiTahsilatPage::ciz()
{
    TahsilatSatiri::Eylemler e;
    e.yazdir = [this](const QVariantMap &s) { m_state->yazdir(s); };
    if (ayarAcik("LOGO_GITMEYEN_BELGELERI_SILME", true))
        e.sil = [this](const QVariantMap &s) { m_state->tahsilatSil(this, s); };
    e.guncelle = [this](const QVariantMap &s) { m_state->tahsilatGuncelle(this, s); };
    e.yeniNumara = [this](const QVariantMap &s) { m_state->yeniNumara(this, s); };
    temizle(m_yerel);
    for (const QVariantMap &s : m_state->yerelSatirlar())
        m_yerel->addWidget(new TahsilatSatiri(s, e));
    m_yerel->addStretch();
    temizle(m_erp);
    if (m_state->erpHata()) {
        auto *l = new QLabel(Static::getLangData(QStringLiteral("Bir Hata Oluştu")));
        l->setObjectName(QStringLiteral("erpHata"));
        m_erp->addWidget(l, 0, Qt::AlignCenter);
    } else if (m_state->erpYukleniyor() && m_state->erpSatirlar().isEmpty()) {
        m_erp->addWidget(new QLabel(Static::getLangData(QStringLiteral("Lütfen Bekleyin.."))), 0, Qt::AlignCenter);
    } else {
        for (const QVariantMap &s : m_state->erpSatirlar())
            m_erp->addWidget(new TahsilatSatiri(s, e));
    }
    m_erp->addStretch();
}
