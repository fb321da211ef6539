/*
 * Shows the material needs of one recipe with a quantity field and a table. The button hands the
 * typed text to the state, which computes the amounts and emits degisti; tabloCiz then reads
 * columns and rows from it afresh. The table is also drawn once at the start, before anything has
 * been computed.
 */
#include "UretimIhtiyacPage.h"

#include "KavMetin.h"
#include "KwAppBar.h"
#include "KwIkon.h"
#include "KwInputFieldV2.h"
#include "KwListeCercevesi.h"
#include "KwListeParcalari.h"
#include "KwTable.h"
#include "Static.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QToolButton>
#include <QVBoxLayout>

UretimIhtiyacPage::UretimIhtiyacPage(const QVariantMap &recete, QWidget *parent)
    : QWidget(parent)
    , m_state(new UretimIhtiyacPageState(recete, this))
{
    setObjectName(L("uretimIhtiyacPage"));
    m_state->baglam = this;
    auto *kolon = new QVBoxLayout(this);
    kolon->setContentsMargins(0, 0, 0, 0);
    kolon->addWidget(new KwAppBar(this, m_state->baslik(), KwAppBar::Gorunum::Sade));
    auto *govde = new QVBoxLayout;
    govde->setContentsMargins(12, 12, 12, 12);
    // A recipe without a main product line leaves the optional empty, so both labels are skipped
    // and it is not dereferenced.
    if (m_state->anaUrun()) {
        auto *kod = KwListeParcalari::etiket(m_state->anaUrun()->value(L("ITEM_CODE")).toString());
        kod->setObjectName(L("anaUrunKodu"));
        kod->setProperty("kwRol", L("temaYariKalin"));
        govde->addWidget(kod);
        auto *ad = KwListeParcalari::etiket(m_state->anaUrun()->value(L("ITEM_NAME")).toString());
        govde->addWidget(ad);
    }
    auto *satir = new QHBoxLayout;
    KwInputFieldV2::Ayarlar a;
    a.labeltext = Static::getLangData(L("İhtiyaç miktarı"));
    a.formDesign = true;
    m_miktar = new KwInputFieldV2(a);
    m_miktar->setObjectName(L("ihtiyacMiktari"));
    satir->addWidget(m_miktar, 1);
    QToolButton *hesap = KwListeCercevesi::ikonButonu(L("hesaplaButonu"), KwIkon::onay, QColor(0x19, 0x76, 0xd2));
    connect(hesap, &QToolButton::clicked, this, [this] { hesapla(); });
    satir->addWidget(hesap);
    govde->addLayout(satir);
    m_tablo = new QVBoxLayout;
    govde->addLayout(m_tablo, 1);
    kolon->addLayout(govde, 1);
    // Queued, so the table is rebuilt from the event loop and not in the middle of the state's
    // emit.
    connect(m_state, &UretimIhtiyacPageState::degisti, this, &UretimIhtiyacPage::tabloCiz, Qt::QueuedConnection);
    tabloCiz();
}

QCoro::Task<void> UretimIhtiyacPage::hesapla()
{
    co_await m_state->ihtiyacHesapla(m_miktar->satir()->text());
}

void UretimIhtiyacPage::tabloCiz()
{
    // The table is replaced as a whole, because a computation can add warehouse columns. Without
    // clearing first, the old table would stay in the layout beside the new one.
    KwListeCercevesi::temizle(m_tablo);
    auto *t = new KwTable(m_state->sutunBasliklari(), m_state->sutunAnahtarlari(), m_state->tabloSatirlari());
    t->setObjectName(L("ihtiyacTablosu"));
    m_tablo->addWidget(t);
}
