// The platform seam on Windows (process heap, the millisecond tick, the module's
// string resources, display depth and palette, screen grab), installed at framework start and by the Windows tests.
#pragma once

void JInstallWindowsSeam();
