
/* Appended to cairo-mutex.c for the Windows DLL. cairo's locks on Windows are critical
 * sections, set up when the DLL is loaded by the DllMain of its Windows surface; that surface
 * is not built here (fonts come from fontconfig), so this DllMain sets them up instead.
 * Without it the first font lookup waits forever on a lock nobody initialised. */
#if defined(_WIN32) && !CAIRO_HAS_WIN32_SURFACE
BOOL WINAPI DllMain (HINSTANCE instance, DWORD reason, LPVOID reserved);

BOOL WINAPI
DllMain (HINSTANCE instance, DWORD reason, LPVOID reserved)
{
    if (reason == DLL_PROCESS_ATTACH)
	CAIRO_MUTEX_INITIALIZE ();
    return TRUE;
}
#endif
