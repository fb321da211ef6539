#include "SerilotSayimRaporu.h"

#include "KwAdvancedTable.h"
#include "KwListeCercevesi.h"
#include "Static.h"

#include <QPointer>
#include <QTabWidget>

namespace {

KwAdvancedTable *tablo(const char *ad)
{
    auto *t = new KwAdvancedTable(SerilotSayimRaporuState::sutunlar(), {});
    t->setObjectName(QString::fromUtf8(ad));
    t->keepHiddenColumns = false;
    t->pdfHeader.clear();
    t->pdfFooter.clear();
    return t;
}

} // namespace

SerilotSayimRaporu::SerilotSayimRaporu(QWidget *parent)
    : QWidget(parent)
    , m_state(std::make_shared<SerilotSayimRaporuState>())
{
    setObjectName(QStringLiteral("serilotSayimRaporu"));
    m_cerceve = new KwListeCercevesi(this, Static::getLangData(QStringLiteral("Serilot Sayım Raporu")));
    m_sekmeler = new QTabWidget;
    m_sekmeler->setObjectName(QStringLiteral("sayimSekmeleri"));
    m_olanlar = tablo("sayimdaOlanlar");
    m_atlananlar = tablo("atlananlar");
    m_sekmeler->addTab(m_olanlar, Static::getLangData(QStringLiteral("Sayımda Olup ERP'de Olmayanlar")));
    m_sekmeler->addTab(m_atlananlar, Static::getLangData(QStringLiteral("ERP'de Olup Sayımda Olmayanlar")));
    m_cerceve->govdeEkle(m_sekmeler);
    init();
}

SerilotSayimRaporu::~SerilotSayimRaporu() = default;

QCoro::Task<void> SerilotSayimRaporu::init()
{
    QPointer<SerilotSayimRaporu> ben(this);
    const auto durum = m_state;
    const bool alindi = co_await durum->raporListeMetod();
    if (!ben || !alindi)
        co_return;
    m_olanlar->setDataSource(durum->sayimdaOlanlar);
    m_atlananlar->setDataSource(durum->atlananlar);
}
