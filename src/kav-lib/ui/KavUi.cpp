// The widget kit; its classes arrive with the screens that need them.
namespace KavUi {}
