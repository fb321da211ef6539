#pragma once

// The actions of a record's action menu.
enum class enmIslemMenu { bilgi, duzenle };
