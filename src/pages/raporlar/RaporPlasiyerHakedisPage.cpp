/*
 * Builds a report page with a single salesman drop-down and no drawer of its own. The salesmen are
 * loaded before the box is made, and a choice enters the state before the report is fetched again,
 * so the fetch sees the new salesman.
 */
#include "RaporPlasiyerHakedisPage.h"

#include "KavDil.h"
#include "KavMetin.h"
#include "KwDropdownButtonFormField.h"
#include "KwIkon.h"
#include "RaporCercevesi.h"
#include "Static.h"

#include <QPointer>

RaporPlasiyerHakedisPage::RaporPlasiyerHakedisPage(QWidget *parent)
    : RaporSayfasi(std::make_shared<RaporPlasiyerHakedisPageState>(), parent)
{
    setObjectName(L("raporPlasiyerHakedisPage"));
    auto &s = state();
    s.plasiyerListeGetir();
    QPointer<RaporPlasiyerHakedisPage> ben(this);
    KwDropdownButtonFormField::Ayarlar a;
    a.dataItemValue = L("LOGICALREF");
    a.dataItemText = L("DEFINITION_");
    a.labelText = dil("Satış elemanı");
    a.prefixIcon = KwIkon::ikon(KwIkon::glifKodu(L("person")), palette().color(QPalette::Text));
    // No salesman is shown as the value -1.
    m_secim = new KwDropdownButtonFormField(
        QString::number(s.secilenSatisElemani.value_or(-1)), s.satisElemanlari,
        [ben](const QString &d) {
            if (ben)
                ben->satisElemaniSecildi(d);
        },
        a);
    m_secim->setObjectName(L("satisElemaniSecimi"));
    cerceve()->ustEkle(m_secim);
    raporGetir();
}

// The text comes by value because the coroutine can outlast the reference its caller holds.
QCoro::Task<void> RaporPlasiyerHakedisPage::satisElemaniSecildi(QString deger)
{
    state().satisElemaniSecildi(deger);
    co_await raporGetir();
}
