/*
 * Puts the state's columns and rows into a report frame, once, during construction.
 */
#include "RestLogKayitlariPage.h"

#include "KwAdvancedTable.h"
#include "RaporCercevesi.h"
#include "Static.h"

RestLogKayitlariPage::RestLogKayitlariPage(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("restLogKayitlariPage"));
    // Must precede tablo(), which dereferences it.
    m_cerceve = std::make_unique<RaporCercevesi>(
        this, Static::getLangData(QStringLiteral("Rest Log Kayıtları")), RestLogKayitlariPageState::sutunlar());
    m_state.restKayitlariGetirMetod();
    tablo()->setDataSource(m_state.satirlar);
}

// Defaulted here, where RaporCercevesi is complete, as unique_ptr needs.
RestLogKayitlariPage::~RestLogKayitlariPage() = default;

KwAdvancedTable *RestLogKayitlariPage::tablo() const
{
    return m_cerceve->tablo();
}
