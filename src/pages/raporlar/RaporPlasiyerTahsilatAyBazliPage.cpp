/*
 * Builds the screen of the monthly collections: a salesman drop-down when none was given, a year
 * row above the grid, and a first load at the end of construction. Each control changes the state
 * first and then calls raporGetir of the base page, which posts whatever the state's form() holds
 * at that moment. The year buttons send a request only when the state really moved.
 */
#include "RaporPlasiyerTahsilatAyBazliPage.h"

#include "KavDil.h"
#include "KavMetin.h"
#include "KwDropdownButtonFormField.h"
#include "KwIkon.h"
#include "KwListeCercevesi.h"
#include "RaporCercevesi.h"
#include "Static.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QToolButton>

RaporPlasiyerTahsilatAyBazliPage::RaporPlasiyerTahsilatAyBazliPage(
    RaporPlasiyerTahsilatAyBazliPageState::Argumanlar a, QWidget *parent)
    : RaporSayfasi(std::make_shared<RaporPlasiyerTahsilatAyBazliPageState>(std::move(a)), parent)
{
    setObjectName(L("raporPlasiyerTahsilatAyBazliPage"));
    auto &s = state();
    // Must come before secimVar's block: the drop-down is built from the satisElemanlari and
    // secilenSatisElemani filled in here.
    s.plasiyerListeGetir();
    QPointer<RaporPlasiyerTahsilatAyBazliPage> ben(this);
    // With a salesman given, the block is skipped and m_secim stays null.
    if (s.secimVar()) {
        KwDropdownButtonFormField::Ayarlar d;
        d.dataItemValue = L("LOGICALREF");
        d.dataItemText = L("DEFINITION_");
        d.labelText = dil("Satış elemanı");
        d.prefixIcon = KwIkon::ikon(KwIkon::glifKodu(L("person")), palette().color(QPalette::Text));
        // No choice exists yet at this point, so the value is "-1", the reference of the "Seçiniz"
        // entry.
        m_secim = new KwDropdownButtonFormField(
            QString::number(s.secilenSatisElemani.value_or(-1)), s.satisElemanlari,
            [ben](const QString &v) {
                if (ben)
                    ben->satisElemaniSecildi(v);
            },
            d);
        m_secim->setObjectName(L("satisElemaniSecimi"));
        cerceve()->ustEkle(m_secim);
    }

    auto *yilSatiri = new QWidget;
    auto *satir = new QHBoxLayout(yilSatiri);
    const QColor renk = palette().color(QPalette::Text);
    m_geri = KwListeCercevesi::ikonButonu(L("yilGeri"), KwIkon::geriOk, renk);
    m_ileri = KwListeCercevesi::ikonButonu(L("yilIleri"), KwIkon::sagOk, renk);
    m_yil = new QLabel(QString::number(s.yil));
    m_yil->setObjectName(L("yil"));
    QFont f = m_yil->font();
    f.setBold(true);
    f.setPixelSize(18);
    m_yil->setFont(f);
    satir->addStretch(1);
    satir->addWidget(m_geri);
    satir->addWidget(m_yil);
    satir->addWidget(m_ileri);
    satir->addStretch(1);
    connect(m_geri, &QToolButton::clicked, this, &RaporPlasiyerTahsilatAyBazliPage::yilGeri);
    connect(m_ileri, &QToolButton::clicked, this, &RaporPlasiyerTahsilatAyBazliPage::yilIleri);
    cerceve()->ustEkle(yilSatiri);
    raporGetir();
}

QCoro::Task<void> RaporPlasiyerTahsilatAyBazliPage::satisElemaniSecildi(QString deger)
{
    state().satisElemaniSecildi(deger);
    co_await raporGetir();
}

void RaporPlasiyerTahsilatAyBazliPage::yilGeri()
{
    // At 1970 the state refuses the step, so the label stays and no request goes out.
    if (!state().yilGeri())
        return;
    m_yil->setText(QString::number(state().yil));
    raporGetir();
}

void RaporPlasiyerTahsilatAyBazliPage::yilIleri()
{
    if (!state().yilIleri())
        return;
    m_yil->setText(QString::number(state().yil));
    raporGetir();
}
