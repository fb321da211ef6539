#include "DigerMalzemeFisleriListesiPage.h"

#include "KwAdvancedTable.h"
#include "KwDateTime.h"
#include "KwIkon.h"
#include "KwSayfaBasligi.h"
#include "KwSearchBar.h"
#include "Static.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

constexpr char16_t ekleIkonu = 0xe145; // add

} // namespace

DigerMalzemeFisleriListesiPage::DigerMalzemeFisleriListesiPage(QWidget *parent)
    : QWidget(parent)
    , m_state(new DigerMalzemeFisleriListesiPageState(this))
{
    setObjectName(QStringLiteral("digerMalzemeFisleriListesiPage"));
    auto *kok = new QHBoxLayout(this);
    kok->setContentsMargins(0, 0, 0, 0);
    auto *ana = new QVBoxLayout;
    kok->addLayout(ana, 1);

    auto *baslik = new KwSayfaBasligi(Static::getLangData(QStringLiteral("Diğer malzeme fişleri")));
    auto *filtre = new QToolButton;
    filtre->setObjectName(QStringLiteral("filtreButonu"));
    filtre->setAutoRaise(true);
    filtre->setIcon(KwIkon::ikon(KwIkon::filtre, palette().color(QPalette::Highlight)));
    connect(filtre, &QToolButton::clicked, this, [this] { m_cekmece->setVisible(!m_cekmece->isVisible()); });
    baslik->eylemEkle(filtre);
    ana->addWidget(baslik);

    KwSearchBar::Ayarlar a;
    a.onChanged = [this](const QString &t) { m_state->aranan = t; };
    a.onSubmit = [this](const QString &t) { m_state->aranan = t; };
    m_arama = new KwSearchBar(a);
    m_arama->setObjectName(QStringLiteral("aramaCubugu"));
    ana->addWidget(m_arama);

    m_tablo = new KwAdvancedTable(DigerMalzemeFisleriListesiPageState::sutunlar(), {});
    m_tablo->setObjectName(QStringLiteral("fisTablosu"));
    m_tablo->keepHiddenColumns = false;
    QPointer<DigerMalzemeFisleriListesiPage> ben(this);
    m_tablo->onRowTap = [ben](const QVariantMap &satir) {
        if (ben)
            ben->m_state->satirAc(ben, satir);
    };
    ana->addWidget(m_tablo, 1);

    if (DigerMalzemeFisleriListesiPageState::fisOlusturabilir()) {
        auto *alt = new QHBoxLayout;
        alt->setContentsMargins(0, 4, 16, 16);
        alt->addStretch();
        m_ekle = new QToolButton;
        m_ekle->setObjectName(QStringLiteral("ekleButonu"));
        m_ekle->setIcon(KwIkon::ikon(ekleIkonu, Qt::white, 28));
        m_ekle->setIconSize(QSize(28, 28));
        m_ekle->setFixedSize(56, 56);
        m_ekle->setStyleSheet(QStringLiteral("QToolButton { background: palette(highlight); border-radius: 28px; }"));
        connect(m_ekle, &QToolButton::clicked, this, [this] { m_state->yeniFis(this); });
        alt->addWidget(m_ekle);
        ana->addLayout(alt);
    }

    m_cekmece = cekmeceYap();
    m_cekmece->setVisible(false);
    kok->addWidget(m_cekmece);

    connect(m_state, &DigerMalzemeFisleriListesiPageState::degisti, this, &DigerMalzemeFisleriListesiPage::ciz);
    m_state->logoStokFisListesiMetod();
}

QFrame *DigerMalzemeFisleriListesiPage::cekmeceYap()
{
    auto *f = new QFrame;
    f->setObjectName(QStringLiteral("filtreCekmecesi"));
    f->setFrameShape(QFrame::StyledPanel);
    f->setFixedWidth(300);
    auto *k = new QVBoxLayout(f);
    auto *baslik = new QLabel(Static::getLangData(QStringLiteral("Filtre")));
    QFont yazi = baslik->font();
    yazi.setBold(true);
    baslik->setFont(yazi);
    k->addWidget(baslik);

    const auto ayrac = [k] {
        auto *c = new QFrame;
        c->setFrameShape(QFrame::HLine);
        k->addWidget(c);
    };
    KwDateTime::Ayarlar bas;
    bas.value = m_state->baslangic.date();
    bas.title = new QLabel(Static::getLangData(QStringLiteral("Başlangıç Tarihi")));
    bas.onChanged = [this](const QVariant &v) {
        if (v.typeId() == QMetaType::QDate)
            m_state->baslangicSec(v.toDate());
    };
    m_baslangic = new KwDateTime(bas);
    m_baslangic->setObjectName(QStringLiteral("baslangicTarihi"));
    k->addWidget(m_baslangic);
    ayrac();
    KwDateTime::Ayarlar bit;
    bit.value = m_state->bitis.date();
    bit.title = new QLabel(Static::getLangData(QStringLiteral("Bitiş Tarihi")));
    bit.onChanged = [this](const QVariant &v) {
        if (v.typeId() == QMetaType::QDate)
            m_state->bitisSec(v.toDate());
    };
    m_bitis = new KwDateTime(bit);
    m_bitis->setObjectName(QStringLiteral("bitisTarihi"));
    k->addWidget(m_bitis);
    ayrac();
    auto *uygula = new QPushButton(Static::getLangData(QStringLiteral("Filtre")));
    uygula->setObjectName(QStringLiteral("filtreUygula"));
    uygula->setFixedHeight(50);
    // the drawer stays open after the fetch
    connect(uygula, &QPushButton::clicked, this, [this] { m_state->logoStokFisListesiMetod(); });
    k->addWidget(uygula);
    k->addStretch();
    return f;
}

void DigerMalzemeFisleriListesiPage::ciz()
{
    m_tablo->setDataSource(m_state->satirlar());
    if (m_baslangic)
        m_baslangic->setValue(m_state->baslangic.date());
    if (m_bitis)
        m_bitis->setValue(m_state->bitis.date());
}
