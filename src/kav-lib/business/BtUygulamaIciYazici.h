#pragma once

#include "BtYazici.h"
#include "BtYaziciTup.h"
#include "UygulamaIciYazici.h"

// The in-app printer the program installs: documents and receipts through BtYazici,
// delivery slips through BtYaziciTup.
class BtUygulamaIciYazici : public UygulamaIciYazici
{
public:
    QCoro::Task<void> fisYazdir(FisYazdirmaIstegi istek) override { co_await m_yazici.fisYazdir(std::move(istek)); }
    // A slip design that cannot be read throws TasarimHatasi to the caller.
    QCoro::Task<MalTeslimFisi> mtmYazdir(
        MalTeslimFisiEkBilgiler ekBilgiler, QList<M_ORDER_LINE> detaylar, bool detaylariGetir = false) override
    {
        co_return co_await m_tup.mtmYazdir(ekBilgiler, detaylar, detaylariGetir);
    }

private:
    BtYazici m_yazici;
    BtYaziciTup m_tup;
};
