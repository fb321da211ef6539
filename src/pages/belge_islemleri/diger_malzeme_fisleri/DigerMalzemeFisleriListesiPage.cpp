/*
 * Builds a screen that lists ERP slips in a table and takes what it shows from a state object the
 * page owns. The search box and the two date fields write into that state; the constructor and the
 * drawer's filter action start the fetch. When the state emits degisti, ciz copies the rows and
 * dates back into the widgets. A tapped row and the add button are handed to the state, which
 * opens the other pages.
 */
#include "DigerMalzemeFisleriListesiPage.h"

#include "KwAdvancedTable.h"
#include "KwDateTime.h"
#include "KwIkon.h"
#include "KwListeCercevesi.h"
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
    auto *cerceve = new KwListeCercevesi(this, Static::getLangData(QStringLiteral("Diğer malzeme fişleri")));
    cerceve->filtreButonu(KwIkon::filtre, palette().color(QPalette::Highlight));

    KwSearchBar::Ayarlar a;
    a.onChanged = [this](const QString &t) { m_state->aranan = t; };
    a.onSubmit = [this](const QString &t) { m_state->aranan = t; };
    m_arama = cerceve->aramaEkle(a, QStringLiteral("aramaCubugu"));

    m_tablo = new KwAdvancedTable(DigerMalzemeFisleriListesiPageState::sutunlar(), {});
    m_tablo->setObjectName(QStringLiteral("fisTablosu"));
    m_tablo->keepHiddenColumns = false;
    // The table's callback holds a guarded pointer, so a tap that arrives after the page is gone
    // does nothing.
    QPointer<DigerMalzemeFisleriListesiPage> ben(this);
    m_tablo->onRowTap = [ben](const QVariantMap &satir) {
        if (ben)
            ben->m_state->satirAc(ben, satir);
    };
    cerceve->govdeEkle(m_tablo);

    // Without the permission the button is not built at all and m_ekle stays null, so users of
    // ekleButonu() must check it.
    if (DigerMalzemeFisleriListesiPageState::fisOlusturabilir()) {
        m_ekle = cerceve->altEylemEkle(QStringLiteral("ekleButonu"), ekleIkonu);
        connect(m_ekle, &QToolButton::clicked, this, [this] { m_state->yeniFis(this); });
    }

    KwListeCercevesi::Cekmece c;
    c.ikon = false;
    // the drawer stays open after the fetch
    c.filtre = [this] { m_state->logoStokFisListesiMetod(); };
    cekmeceAlanlari(cerceve->cekmeceKur(c));
    m_cekmece = cerceve->cekmece();

    // Connected before the first fetch, so its answer is drawn however soon it comes.
    connect(m_state, &DigerMalzemeFisleriListesiPageState::degisti, this, &DigerMalzemeFisleriListesiPage::ciz);
    m_state->logoStokFisListesiMetod();
}

void DigerMalzemeFisleriListesiPage::cekmeceAlanlari(QVBoxLayout *k)
{
    KwDateTime::Ayarlar bas;
    bas.value = m_state->baslangic.date();
    bas.title = new QLabel(Static::getLangData(QStringLiteral("Başlangıç Tarihi")));
    bas.onChanged = [this](const QVariant &v) {
        // A value that is not a plain date, such as an empty one, is ignored and the state keeps
        // its old start.
        if (v.typeId() == QMetaType::QDate)
            m_state->baslangicSec(v.toDate());
    };
    m_baslangic = new KwDateTime(bas);
    m_baslangic->setObjectName(QStringLiteral("baslangicTarihi"));
    k->addWidget(m_baslangic);
    KwListeCercevesi::ayracEkle(k);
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
    KwListeCercevesi::ayracEkle(k);
}

void DigerMalzemeFisleriListesiPage::ciz()
{
    m_tablo->setDataSource(m_state->satirlar());
    // The date fields are null until cekmeceAlanlari has run.
    if (m_baslangic)
        m_baslangic->setValue(m_state->baslangic.date());
    if (m_bitis)
        m_bitis->setValue(m_state->bitis.date());
}
